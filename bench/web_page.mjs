// The page's figures in Debian's chromium, headless (tools/web --bench): the compressed size
// of what a visitor downloads, the time from navigation to the first frame on a first visit,
// the main thread's time while the desktop idles (from a CPU profile), and the time from a
// key to the next frame.
// Needs build-web/page/ and tests/web/node_modules/ (tools/web --test lays both out).
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import { fileURLToPath } from "node:url";
import { servePage } from "../tests/web/page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "..");
const pageDir = path.join(root, "build-web/page");
const sessionsDir = path.join(root, "tests/web/sessions");
const port = Number(process.env.TX30_WEB_PORT || 8716);
const base = `http://127.0.0.1:${port}/`;
const idleSeconds = Number(process.env.TX30_IDLE_SECONDS || 20);
const loads = 5;
const keys = 60;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// What the first visit downloads besides TX30.BAS (which the program directory holds as
// natively): gzip -9, as a server would send it (the icons as they are: PNGs are deflated).
function compressedSizes() {
  const sizes = {};
  for (const name of ["tx30web.wasm", "tx30web.js", "page.js", "files.js", "screen.js", "link.js",
                      "index.html", "page.css", "sw.js", "manifest.webmanifest", "tx30-192.png",
                      "tx30-512.png", "drawlet3-192.png", "drawlet3-512.png"]) {
    const bytes = fs.readFileSync(path.join(pageDir, name));
    sizes[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  return sizes;
}

// Navigation start to the first frame on the canvas, each time in a fresh profile (an empty
// IndexedDB: the program directory is laid out first).
async function loadToFirstFrameMs(browser) {
  const times = [];
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${base}index.html`);
    await page.waitForFunction(() => window.tx30 && window.tx30.frames > 0, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.tx30.started + window.tx30.firstFrameMs));
    await context.close();
  }
  return times;
}

// The main thread's time in a CPU profile: busy (all but idle), and of that the program's own
// code (JavaScript and wasm, the collector included; not the browser's native work, which the
// profile calls "(program)"). The profile, unlike the Performance domain's ScriptDuration,
// also counts the code run when a wait's promise resolves.
function busyMs(profile) {
  const nodes = new Map(profile.nodes.map((node) => [node.id, node.callFrame.functionName]));
  let busy = 0, browser = 0;
  profile.samples.forEach((id, i) => {
    const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
    const name = nodes.get(id);
    if (name === "(idle)") return;
    busy += ms;
    if (name === "(program)") browser += ms;
  });
  return { busy, program: busy - browser };
}

// Every chromium process's CPU time so far, in seconds (the browser, the page's renderer,
// the GPU process, the services).
async function chromiumCpuSeconds(browserCdp) {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  return processInfo.reduce((sum, process) => sum + process.cpuTime, 0);
}

// The desktop reached by the session script, then left alone: the main thread's busy time,
// and all of chromium's, as a share of one core.
async function idleOnDesktop(page, cdp, browserCdp) {
  await page.goto(`${base}index.html?script=sessions/page-desktop.txt&limit=3600`);
  await page.waitForFunction(() => {
    const canvas = document.getElementById("screen");
    return canvas.width === 640 && canvas.height === 480;
  }, null, { timeout: 60000 });
  await page.waitForTimeout(12000); // past the script's end, the clock ticking
  // First unwatched (the profiler costs chromium time of its own), then profiled.
  const cpuBefore = await chromiumCpuSeconds(browserCdp);
  const cpuWallBefore = Date.now();
  await page.waitForTimeout(idleSeconds * 1000);
  const cpuS = (await chromiumCpuSeconds(browserCdp)) - cpuBefore;
  const cpuWallMs = Date.now() - cpuWallBefore;
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.start");
  const framesBefore = await page.evaluate(() => window.tx30.frames);
  const wallBefore = Date.now();
  await page.waitForTimeout(idleSeconds * 1000);
  const { profile } = await cdp.send("Profiler.stop");
  const wallMs = Date.now() - wallBefore;
  const frames = (await page.evaluate(() => window.tx30.frames)) - framesBefore;
  const ms = busyMs(profile);
  return {
    programPercent: (100 * ms.program) / wallMs,
    busyPercent: (100 * ms.busy) / wallMs,
    chromiumPercent: (100 * 1000 * cpuS) / cpuWallMs,
    framesPerSecond: (1000 * frames) / wallMs,
  };
}

// On the command line: each key typed, the time from the page's key event to the next frame
// presented.
async function keyToFrameMs(page) {
  await page.keyboard.press("c");
  await page.waitForTimeout(1500);
  const delays = [];
  for (let i = 0; i < keys; ++i) {
    await page.keyboard.press(i % 2 === 0 ? "a" : "Backspace");
    await page.waitForFunction(() => window.tx30.lastFrameMs > window.tx30.lastKeyMs, null,
                               { timeout: 5000 });
    delays.push(await page.evaluate(() => window.tx30.lastFrameMs - window.tx30.lastKeyMs));
    await page.waitForTimeout(97); // off the beat of the refresh
  }
  return delays;
}

const { chromium } = await import(
    path.join(root, "tests/web/node_modules/playwright-core/index.mjs"));
const server = await servePage({ pageDir, sessionsDir, port });
const browser = await chromium.launch({
  executablePath: "/usr/bin/chromium",
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
});
try {
  const sizes = compressedSizes();
  const total = Object.values(sizes).reduce((sum, size) => sum + size.gzip, 0);
  for (const [name, size] of Object.entries(sizes))
    console.log(`${name.padEnd(14)} ${String(size.raw).padStart(8)} B, gzip -9 ${size.gzip} B`);
  console.log(`page download, compressed: ${(total / 1024).toFixed(0)} KiB`);

  const loadsMs = await loadToFirstFrameMs(browser);
  console.log(`load to first frame (fresh profile): median ${median(loadsMs).toFixed(0)} ms ` +
              `of ${loadsMs.map((ms) => ms.toFixed(0)).join(", ")}`);

  const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  const idle = await idleOnDesktop(page, cdp, await browser.newBrowserCDPSession());
  console.log(`idle on the desktop, ${idleSeconds} s: the program's code ` +
              `${idle.programPercent.toFixed(2)} % of a core, the main thread busy ` +
              `${idle.busyPercent.toFixed(2)} %, all of chromium ${idle.chromiumPercent.toFixed(1)} %, ` +
              `${idle.framesPerSecond.toFixed(1)} frames/s`);

  const delays = await keyToFrameMs(page);
  const withinRefresh = delays.filter((ms) => ms <= 1000 / 60).length;
  console.log(`key to the next frame: median ${median(delays).toFixed(1)} ms, ` +
              `worst ${Math.max(...delays).toFixed(1)} ms; ${withinRefresh} of ${delays.length} ` +
              `within one refresh`);
} finally {
  await browser.close();
  server.close();
}
