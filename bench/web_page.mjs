// The page's figures in Debian's chromium, headless (tools/web --bench): the compressed size
// of what a visitor downloads, the time from navigation to the first frame on a first visit,
// the main thread's time while the desktop idles (from a CPU profile), the time from a key to
// the next frame, and the desktop's CPU beside the floor page (bench/floor_clock.html: a canvas
// clock drawn once a second), each in a chromium of its own, side by side in the same run.
// TX30_WEB_PORT: the page's port (the floor page is served on the next one); TX30_WEB_JSON: a
// file to write the desktop-beside-the-floor figures to.
// Needs build-web/page/ and tests/web/node_modules/ (tools/web --test lays both out).
import fs from "node:fs";
import http from "node:http";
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
const floorPort = port + 1;
const floorBase = `http://127.0.0.1:${floorPort}/`;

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

// The floor page alone, on a port of its own.
function serveFloor() {
  const html = fs.readFileSync(path.join(here, "floor_clock.html"));
  const server = http.createServer((request, response) => {
    if (new URL(request.url, floorBase).pathname !== "/floor_clock.html") {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": "text/html", "Cache-Control": "no-cache" }).end(html);
  });
  return new Promise((resolve) => server.listen(floorPort, "127.0.0.1", () => resolve(server)));
}

// One chromium's CPU seconds so far: its renderer processes, and all its processes.
async function cpuSecondsByKind(browserCdp) {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  const renderer = processInfo.filter((p) => p.type === "renderer").reduce((sum, p) => sum + p.cpuTime, 0);
  return { renderer, all: processInfo.reduce((sum, p) => sum + p.cpuTime, 0) };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  const value = (name) => metrics.find((m) => m.name === name)?.value || 0;
  return { task: value("TaskDuration"), script: value("ScriptDuration") };
}

// The desktop and the floor page, each in a chromium of its own, both watched over the same
// idleSeconds once both are settled: the renderer process's CPU and all of that chromium's
// (from SystemInfo.getProcessInfo), and the main thread's task and script time (the
// Performance domain), as a share of one core.
async function desktopBesideFloor(chromium, launchArgs) {
  const sides = {};
  const browsers = [];
  try {
    for (const [name, url, ready] of [
      ["page", `${base}index.html?script=sessions/page-desktop.txt&limit=3600`,
       () => window.tx30 && window.tx30.frames > 0],
      ["floor", `${floorBase}floor_clock.html`, () => window.floorClock && window.floorClock.frames > 0],
    ]) {
      const browser = await chromium.launch(launchArgs);
      browsers.push(browser);
      const context = await browser.newContext({ viewport: { width: 1024, height: 800 } });
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      await cdp.send("Performance.enable");
      await page.goto(url);
      await page.waitForFunction(ready, null, { timeout: 60000 });
      sides[name] = { page, cdp, browserCdp: await browser.newBrowserCDPSession() };
    }
    await sides.page.page.waitForTimeout(12000); // past the script's end, the clock ticking
    const before = {};
    for (const [name, side] of Object.entries(sides))
      before[name] = { cpu: await cpuSecondsByKind(side.browserCdp), tasks: await taskSeconds(side.cdp) };
    const wallBefore = Date.now();
    await sides.page.page.waitForTimeout(idleSeconds * 1000);
    const wallS = (Date.now() - wallBefore) / 1000;
    const figures = {};
    for (const [name, side] of Object.entries(sides)) {
      const cpu = await cpuSecondsByKind(side.browserCdp);
      const tasks = await taskSeconds(side.cdp);
      figures[name] = {
        rendererPercent: (100 * (cpu.renderer - before[name].cpu.renderer)) / wallS,
        chromiumPercent: (100 * (cpu.all - before[name].cpu.all)) / wallS,
        taskPercent: (100 * (tasks.task - before[name].tasks.task)) / wallS,
        scriptPercent: (100 * (tasks.script - before[name].tasks.script)) / wallS,
      };
    }
    return figures;
  } finally {
    for (const browser of browsers) await browser.close();
  }
}

const { chromium } = await import(
    path.join(root, "tests/web/node_modules/playwright-core/index.mjs"));
const server = await servePage({ pageDir, sessionsDir, port });
const floorServer = await serveFloor();
const launchArgs = {
  executablePath: "/usr/bin/chromium",
  args: process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : [],
};
const browser = await chromium.launch(launchArgs);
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
  await browser.close();

  const beside = await desktopBesideFloor(chromium, launchArgs);
  const ratio = beside.page.rendererPercent / beside.floor.rendererPercent;
  for (const [name, label] of [["floor", "floor page (canvas clock)"], ["page", "desktop"]]) {
    const f = beside[name];
    console.log(`${label.padEnd(26)} renderer ${f.rendererPercent.toFixed(2)} % of a core, ` +
                `all of its chromium ${f.chromiumPercent.toFixed(2)} %, main thread tasks ` +
                `${f.taskPercent.toFixed(2)} % (script ${f.scriptPercent.toFixed(2)} %)`);
  }
  console.log(`desktop beside the floor page, ${idleSeconds} s side by side: renderer CPU ` +
              `${ratio.toFixed(2)}x (goal <= 1.5x: ${ratio <= 1.5 ? "pass" : "FAIL"}), main thread tasks ` +
              `${(beside.page.taskPercent / beside.floor.taskPercent).toFixed(2)}x`);
  if (process.env.TX30_WEB_JSON)
    fs.writeFileSync(process.env.TX30_WEB_JSON, JSON.stringify({ ...beside, rendererRatio: ratio }, null, 1));
} finally {
  if (browser.isConnected()) await browser.close();
  server.close();
  floorServer.close();
}
