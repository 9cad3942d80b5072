// The page in Debian's chromium, headless, driven by playwright-core (which downloads no
// browser): the desktop compared with the native shot of the same virtual moment, keys and
// accented typing into an address card, clicks painting the editor's cells, saves that
// persist across a reload, the Files panel's download, the bar's Guion (the run as a script,
// which the native editor replays to the same picture), the microphone trace following
// chromium's fake capture device, two tabs of the site keeping each other's files, and the
// Files panel's drops, renaming, deleting, zip and PNG conversions (against the native
// drawlet3 --to-png and --from-png), and a recording offered as a download. Skipped, with a
// line saying why, where chromium cannot start.
// Needs build/program/ (tools/test) and build-web/ (tools/web).
import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { setTimeout as delay } from "node:timers/promises";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { servePage } from "./page_server.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const pageDir = path.join(root, "build-web/page");
const nativeDir = path.join(root, "build/program");
const port = Number(process.env.TX30_WEB_PORT || 8715);
const clock = "2026-12-22 10:00:00";
const base = `http://127.0.0.1:${port}/`;

function chromiumOnPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    const candidate = path.join(dir, "chromium");
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

let server = null, browser = null, context = null, page = null, skipReason = null;
const requests = []; // the path of every request the server answered, in order

// The oldest node the installed playwright-core runs on (its engines field, ">=18").
const nodeMajor = Number(process.versions.node.split(".")[0]);
const playwrightPackage = JSON.parse(
    fs.readFileSync(path.join(here, "node_modules/playwright-core/package.json"), "utf8"));
const playwrightNodeMajor = Number(playwrightPackage.engines.node.replace(/^\D*/, "").split(".")[0]);

before(async () => {
  const executablePath = chromiumOnPath();
  if (!executablePath) {
    skipReason = "no chromium on PATH (apt-get install chromium)";
  } else if (nodeMajor < playwrightNodeMajor) {
    skipReason = `playwright-core needs node ${playwrightNodeMajor} or later, this is node ${process.versions.node}`;
  } else {
    try {
      const { chromium } = await import("playwright-core");
      browser = await chromium.launch({
        executablePath,
        args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []),
               "--use-fake-device-for-media-stream", "--use-fake-ui-for-media-stream",
               "--autoplay-policy=no-user-gesture-required"],
      });
    } catch (error) {
      skipReason = `chromium cannot start: ${error.message.split("\n")[0]}`;
    }
  }
  if (skipReason) {
    console.log(`browser test skipped: ${skipReason}`);
    return;
  }
  server = await servePage({ pageDir, sessionsDir: path.join(here, "sessions"), port, requests });
  context = await browser.newContext({ viewport: { width: 1024, height: 800 }, acceptDownloads: true });
  page = await context.newPage();
  page.on("pageerror", (error) => console.log(`page error: ${error.message}`));
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

function browserTest(name, body) {
  test(name, { timeout: 120000 }, async (t) => {
    if (skipReason) {
      t.skip(skipReason);
      return;
    }
    await body();
  });
}

// ---- Looking at the page.

async function open(query, tab = page) {
  await tab.goto(`${base}index.html${query}`);
  await tab.waitForFunction(() => window.tx30 && window.tx30.frames > 0);
}

function waitForMode(widthPx, heightPx, tab = page) {
  return tab.waitForFunction(([w, h]) => {
    const canvas = document.getElementById("screen");
    return canvas.width === w && canvas.height === h;
  }, [widthPx, heightPx], { timeout: 30000 });
}

function readPageFile(name, tab = page) {
  return tab.evaluate((file) => {
    const FS = window.tx30.module.FS;
    const at = `/tx30/${file}`;
    return FS.analyzePath(at).exists ? Array.from(FS.readFile(at)) : null;
  }, name).then((bytes) => bytes && Buffer.from(bytes));
}

// The canvas against a PNG (decoded by the browser): how many pixels differ, and the first.
function compareCanvasWith(png) {
  return page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const screen = document.getElementById("screen");
    const shot = new OffscreenCanvas(image.width, image.height).getContext("2d");
    shot.drawImage(image, 0, 0);
    if (screen.width !== image.width || screen.height !== image.height)
      return { size: `${screen.width}x${screen.height} against ${image.width}x${image.height}` };
    const a = screen.getContext("2d").getImageData(0, 0, image.width, image.height).data;
    const b = shot.getImageData(0, 0, image.width, image.height).data;
    let differ = 0, first = null;
    for (let i = 0; i < a.length; i += 4) {
      if (a[i] === b[i] && a[i + 1] === b[i + 1] && a[i + 2] === b[i + 2]) continue;
      differ += 1;
      if (first === null) first = { x: (i / 4) % image.width, y: Math.floor(i / 4 / image.width) };
    }
    return { differ, first };
  }, png.toString("base64"));
}

// A pixel of the canvas at a place of the current mode.
function canvasPixel(xPx, yPx) {
  return page.evaluate(([x, y]) => Array.from(
      document.getElementById("screen").getContext("2d").getImageData(x, y, 1, 1).data.slice(0, 3)),
      [xPx, yPx]);
}

// ---- Acting as a person: the pointer goes to a pixel of the current mode.

async function pointAt(xPx, yPx, tab = page) {
  const box = await tab.locator("#screen").boundingBox();
  const size = await tab.evaluate(() => [document.getElementById("screen").width,
                                         document.getElementById("screen").height]);
  await tab.mouse.move(box.x + (xPx + 0.5) * box.width / size[0],
                       box.y + (yPx + 0.5) * box.height / size[1]);
}

async function clickAt(xPx, yPx, button = "left") {
  await pointAt(xPx, yPx);
  await page.waitForTimeout(80);
  await page.mouse.down({ button });
  await page.waitForTimeout(80);
  await page.mouse.up({ button });
  await page.waitForTimeout(120);
}

async function pressKeys(keys, pauseMs = 60) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await page.waitForTimeout(pauseMs);
  }
}

// A line typed as a person would, then Enter; characters a US keyboard lacks arrive as input
// text, as from a layout or an input method.
async function typeLine(text, settleMs = 500) {
  await page.keyboard.type(text, { delay: 40 });
  await page.keyboard.press("Enter");
  await page.waitForTimeout(settleMs);
}

// From the page's start to the desktop, a configuration file being in place.
async function reachDesktop() {
  await waitForMode(640, 400);
  await page.waitForTimeout(2500);
  await page.keyboard.press("Enter");
  await waitForMode(640, 480);
  await page.waitForTimeout(1500);
}

// ---- Native references.

function nativeRun(program, script, files) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tx30-page-native-"));
  for (const [name, from] of Object.entries(files)) fs.copyFileSync(from, path.join(dir, name));
  const result = spawnSync(path.join(nativeDir, program), [
    "--headless", "--script", path.join(here, "sessions", script), "--clock", clock, "--limit", "0"],
    { cwd: dir, timeout: 60000 });
  assert.equal(result.status, 124, `${program} ${script}: ${result.stderr}`);
  return dir;
}

// The page's program directory as its first visit lays it out: the module is TX30.EXE.
const pageProgramFiles = {
  "TX30.EXE": path.join(pageDir, "tx30web.wasm"),
  "DRAWLET3.EXE": path.join(pageDir, "tx30web.wasm"),
  "TX30.BAS": path.join(pageDir, "TX30.BAS"),
};

let savedConfig = null, savedPicture = null;

browserTest("the first visit reaches the desktop the native program shows at that moment", async () => {
  const native = nativeRun("TX30.EXE", "page-desktop.txt", pageProgramFiles);
  await open(`?clock=${encodeURIComponent(clock)}&script=sessions/page-desktop.txt&limit=0&speed=0`);
  await page.waitForFunction(() => window.tx30.ended, null, { timeout: 60000 });
  const result = await compareCanvasWith(fs.readFileSync(path.join(native, "desktop.png")));
  assert.deepEqual(result, { differ: 0, first: null });
  for (const name of ["TX30.EXE", "DRAWLET3.EXE", "TX30.BAS"])
    assert.equal((await readPageFile(name)).length, fs.statSync(pageProgramFiles[name]).size, name);
  savedConfig = await readPageFile("TX30.CFG");
  assert.ok(savedConfig.equals(fs.readFileSync(path.join(native, "TX30.CFG"))));
});

browserTest("keys and accented typing fill an address card, saved as natively", async () => {
  await open(`?clock=${encodeURIComponent(clock)}`);
  await reachDesktop();
  await page.keyboard.press("c");
  await page.waitForTimeout(1500);
  await typeLine("LEDRA", 1500);
  await page.keyboard.press("n");
  await page.waitForTimeout(500);
  for (const line of ["Año", "Núñez", "Mayor 3", "555 12 34", "ana@x.es"]) await typeLine(line);
  await page.keyboard.press("G");
  await page.waitForTimeout(500);
  await typeLine("ana", 1000);
  const card = await readPageFile("ANA.LDF");
  assert.ok(card, "no ANA.LDF");
  assert.equal(card.toString("latin1"),
               "\"A\xA4o\"\r\n\"N\xA3\xA4ez\"\r\n\"Mayor 3\"\r\n\"555 12 34\"\r\n\"ana@x.es\"\r\n");
});

browserTest("clicks in the editor paint its cells and the picture is saved as natively", async () => {
  const native = nativeRun("DRAWLET3.EXE", "editor.txt", {});
  await open("?program=DRAWLET3.EXE");
  await waitForMode(320, 200);
  await page.waitForTimeout(4500); // the intro
  await clickAt(150, 75);
  await page.waitForTimeout(300);
  await typeLine("2,2", 600);
  await clickAt(5, 5);
  await clickAt(100, 0, "right");
  await clickAt(9, 9);
  await pointAt(200, 150);
  await page.waitForTimeout(300);
  assert.deepEqual(await canvasPixel(5, 5), [255, 255, 255]); // the cell painted with 15
  await page.keyboard.press("d");
  await page.waitForTimeout(300);
  await typeLine("pic.dat", 1000);
  savedPicture = await readPageFile("PIC.DAT");
  assert.ok(savedPicture, "no PIC.DAT");
  assert.ok(savedPicture.equals(fs.readFileSync(path.join(native, "PIC.DAT"))),
            `PIC.DAT: ${JSON.stringify(savedPicture.toString("latin1"))}`);
});

browserTest("a reload keeps TX30.CFG and the picture; the Files panel downloads it byte for byte", async () => {
  assert.ok(savedConfig && savedPicture, "needs the saves of the tests before");
  await page.waitForFunction(() => window.tx30.syncs > 0);
  await page.waitForTimeout(500); // the last store of the program directory
  await open("?program=DRAWLET3.EXE");
  assert.ok((await readPageFile("TX30.CFG")).equals(savedConfig));
  assert.ok((await readPageFile("PIC.DAT")).equals(savedPicture));
  await page.click("#files-button");
  const [download] = await Promise.all([
    page.waitForEvent("download"),
    page.click('#file-list a[data-file="PIC.DAT"]'),
  ]);
  assert.equal(download.suggestedFilename(), "PIC.DAT");
  assert.ok(fs.readFileSync(await download.path()).equals(savedPicture));
});

browserTest("the bar's Guion downloads the run as a script that replays it natively", async () => {
  await open("?program=DRAWLET3.EXE");
  await waitForMode(320, 200);
  await page.waitForTimeout(4500); // the intro
  await clickAt(150, 75);
  await page.waitForTimeout(300);
  await typeLine("3,3", 600);
  await clickAt(5, 5);
  await clickAt(9, 9);
  await page.keyboard.press("d");
  await page.waitForTimeout(300);
  await typeLine("run.dat", 1000);
  const picture = await readPageFile("RUN.DAT");
  assert.ok(picture, "no RUN.DAT");
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#journal")]);
  assert.match(download.suggestedFilename(), /^drawlet3-\d{8}-\d{6}\.txt$/);
  const script = fs.readFileSync(await download.path(), "utf8");
  assert.match(script, /^#! journal DRAWLET3\.EXE$/m);
  assert.match(script, /^#! clock \d{4}-\d\d-\d\d \d\d:\d\d:\d\d$/m);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tx30-page-journal-"));
  fs.writeFileSync(path.join(dir, "replay.txt"), script);
  const result = spawnSync(path.join(nativeDir, "DRAWLET3.EXE"),
                           ["--headless", "--script", "replay.txt", "--limit", "0"],
                           { cwd: dir, timeout: 60000 });
  assert.equal(result.status, 124, `the replay: ${result.stderr}`);
  assert.ok(fs.readFileSync(path.join(dir, "RUN.DAT")).equals(picture),
            "the native replay saved another RUN.DAT");
});

browserTest("the microphone trace follows chromium's fake capture device", async () => {
  await open(`?clock=${encodeURIComponent(clock)}`);
  await reachDesktop();
  const asked = await page.evaluate(() => document.getElementById("status").textContent);
  assert.doesNotMatch(asked, /micrófono/i, "the page asked for the microphone before M");
  await page.keyboard.press("m");
  await page.waitForFunction(() => /Escuchando/.test(document.getElementById("status").textContent));
  await page.waitForTimeout(2500);
  // Silence draws the trace along one row; the device's sound takes it off that row.
  const rows = await page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const lit = new Set();
    for (let i = 0; i < data.length; i += 4)
      if (data[i] + data[i + 1] + data[i + 2] > 0) lit.add(Math.floor(i / 4 / canvas.width));
    return lit.size;
  });
  assert.ok(rows > 10, `the trace lies on ${rows} rows`);
});

// ---- Two tabs of the site share one program directory, and neither loses the other's files.

const black = [0, 0, 0], green = [0, 170, 0], blue = [0, 0, 170]; // the editor's colours 0, 2, 1

// Whether the screen shows what the rules say: every pixel of a band is one of `only`, and
// some pixel of it is `has`. Bands are [x1, y1, x2, y2), in pixels of the current mode.
function waitForScreen(tab, rules) {
  return tab.waitForFunction((wanted) => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const is = (i, [r, g, b]) => data[i] === r && data[i + 1] === g && data[i + 2] === b;
    return wanted.every(({ band: [x1, y1, x2, y2], only, has }) => {
      let found = !has;
      for (let y = y1; y < y2; ++y) {
        for (let x = x1; x < x2; ++x) {
          const i = 4 * (y * canvas.width + x);
          if (only && !only.some((colour) => is(i, colour))) return false;
          if (has && is(i, has)) found = true;
        }
      }
      return found;
    });
  }, rules, { timeout: 30000 });
}

const editorScreens = {
  menu: [{ band: [112, 72, 248, 80], only: [black, green], has: green }], // "Begin Drawing New"
  sizePrompt: [{ band: [0, 0, 320, 8], only: [black, green], has: green },
               { band: [0, 8, 320, 200], only: [black] }],
  canvas: [{ band: [11, 190, 12, 200], only: [blue], has: blue }], // colour 1 of the strip
  namePrompt: [{ band: [0, 112, 320, 120], only: [black, green], has: green },
               { band: [11, 190, 12, 200], only: [black] }],
};

// The editor of a tab on an empty 1x1 picture, through its menu and size prompt.
async function openEditorCanvas(tab) {
  await open("?program=DRAWLET3.EXE", tab);
  await waitForScreen(tab, editorScreens.menu);
  await pointAt(150, 75, tab);
  await tab.mouse.down();
  await waitForScreen(tab, editorScreens.sizePrompt);
  await tab.mouse.up();
  await tab.keyboard.type("1,1");
  await tab.keyboard.press("Enter");
  await waitForScreen(tab, editorScreens.canvas);
}

// The editor's D: the picture saved as a picture data file of that name, back on the canvas.
async function savePicture(tab, name) {
  await tab.keyboard.press("d");
  await waitForScreen(tab, editorScreens.namePrompt);
  await tab.keyboard.type(name);
  await tab.keyboard.press("Enter");
  await waitForScreen(tab, editorScreens.canvas);
}

// The program directory as the site's IndexedDB holds it: each file's time in milliseconds.
function storedTimes(tab) {
  return tab.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/tx30");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result, times = {};
      const cursor = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        if (!cursor.result) {
          db.close();
          resolve(times);
          return;
        }
        times[cursor.result.key.replace(/^\/tx30\//, "")] = cursor.result.value.timestamp.getTime();
        cursor.result.continue();
      };
    };
  }));
}

// Until the store holds a version of the file other than `before`: that version.
async function waitForStored(tab, name, before = undefined) {
  const deadline = Date.now() + 30000;
  for (;;) {
    const time = (await storedTimes(tab))[name];
    if (time !== undefined && time !== before) return time;
    assert.ok(Date.now() < deadline, `no new ${name} in the store after 30 s`);
    await delay(50);
  }
}

function waitForPageFile(tab, name, present) {
  return tab.waitForFunction(([file, wanted]) =>
    window.tx30.module.FS.analyzePath(`/tx30/${file}`).exists === wanted, [name, present]);
}

// A context of their own (closed with the browser): its IndexedDB starts empty.
let tabs = null, tabA = null, tabB = null, storedA = undefined;

browserTest("two tabs save a picture each, and a third tab finds both", async () => {
  tabs = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  [tabA, tabB] = [await tabs.newPage(), await tabs.newPage()];
  await Promise.all([openEditorCanvas(tabA), openEditorCanvas(tabB)]);
  await savePicture(tabA, "ONLY-A.DAT");
  storedA = await waitForStored(tabA, "ONLY-A.DAT");
  await savePicture(tabB, "ONLY-B.DAT");
  await waitForStored(tabB, "ONLY-B.DAT");
  const third = await tabs.newPage();
  await open("?program=DRAWLET3.EXE", third);
  assert.ok(await readPageFile("ONLY-A.DAT", third), "the third tab has no ONLY-A.DAT");
  assert.ok(await readPageFile("ONLY-B.DAT", third), "the third tab has no ONLY-B.DAT");
  await third.close();
});

browserTest("a tab sees the other's file appear and saves again without deleting it", async () => {
  assert.ok(tabA && storedA !== undefined, "needs the saves of the test before");
  await waitForPageFile(tabA, "ONLY-B.DAT", true);
  await savePicture(tabA, "ONLY-A.DAT");
  await waitForStored(tabA, "ONLY-A.DAT", storedA);
  assert.ok("ONLY-B.DAT" in await storedTimes(tabA), "ONLY-B.DAT is gone from the store");
  assert.ok(await readPageFile("ONLY-B.DAT", tabB), "tab B lost ONLY-B.DAT");
});

browserTest("a file deleted in one tab goes from the other tab and from the store", async () => {
  assert.ok(tabA && tabB, "needs the tabs of the tests before");
  await tabA.evaluate(() => window.tx30.module.FS.unlink("/tx30/ONLY-A.DAT"));
  await waitForPageFile(tabB, "ONLY-A.DAT", false);
  const stored = await storedTimes(tabB);
  assert.ok(!("ONLY-A.DAT" in stored) && "ONLY-B.DAT" in stored, Object.keys(stored).join(" "));
});

function waitForPageText(tab, name, text) {
  return tab.waitForFunction(([file, wanted]) => {
    const FS = window.tx30.module.FS, at = `/tx30/${file}`;
    return FS.analyzePath(at).exists && FS.readFile(at, { encoding: "utf8" }) === wanted;
  }, [name, text]);
}

browserTest("a file a tab is still writing keeps its version there, and its store then wins", async () => {
  assert.ok(tabA && tabB, "needs the tabs of the tests before");
  await tabA.evaluate(() => window.tx30.module.FS.writeFile("/tx30/BOTH.DAT", "first"));
  await waitForPageText(tabB, "BOTH.DAT", "first");
  await tabB.evaluate(() => { // as a program with the file open for writing
    const FS = window.tx30.module.FS, text = new TextEncoder().encode("B's");
    window.stillWriting = FS.open("/tx30/BOTH.DAT", "w");
    FS.write(window.stillWriting, text, 0, text.length);
  });
  await tabA.evaluate(() => {
    window.tx30.module.FS.writeFile("/tx30/BOTH.DAT", "A's");
    window.tx30.module.FS.writeFile("/tx30/AFTER.DAT", "later");
  });
  await waitForPageFile(tabB, "AFTER.DAT", true); // tab B has taken what tab A stored
  assert.equal((await readPageFile("BOTH.DAT", tabB)).toString(), "B's");
  await tabB.evaluate(() => window.tx30.module.FS.close(window.stillWriting));
  await waitForPageText(tabA, "BOTH.DAT", "B's");
});

// ---- Offline, the first visit's fetches, and TX30.BAS not holding up the PC: each in a
// context of its own, whose IndexedDB and caches start empty.

async function freshTab() {
  const fresh = await browser.newContext({ viewport: { width: 1024, height: 800 } });
  return { fresh, tab: await fresh.newPage() };
}

function timesAsked(paths) {
  const counts = {};
  for (const at of paths) counts[at] = (counts[at] || 0) + 1;
  return counts;
}

// From the start-up report to the desktop: Enter until the screen is in mode 12 (a key that
// comes while the report is still being printed is not the one it waits for).
async function keyIntoDesktop(tab) {
  await waitForMode(640, 400, tab);
  for (let tries = 0; tries < 20; ++tries) {
    await tab.keyboard.press("Enter");
    const desktop = await tab.waitForFunction(() => document.getElementById("screen").height === 480,
                                              null, { timeout: 1000 }).then(() => true, () => false);
    if (desktop) return;
  }
  assert.fail("the desktop did not come");
}

browserTest("a first visit fetches the module once, and a reload with no network reaches the desktop", async () => {
  const { fresh, tab } = await freshTab();
  try {
    requests.length = 0;
    await open(`?clock=${encodeURIComponent(clock)}&script=sessions/page-desktop.txt&limit=0&speed=0`, tab);
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
    await tab.waitForFunction(() => window.tx30.ended && window.tx30.syncs > 0, null, { timeout: 60000 });
    const asked = timesAsked(requests);
    assert.equal(asked["/tx30web.wasm"], 1, JSON.stringify(asked));
    for (const [at, times] of Object.entries(asked)) assert.equal(times, 1, `${at} asked ${times} times`);
    await fresh.setOffline(true);
    await tab.goto(base); // the site's address, without the script (a file of the server)
    await tab.waitForFunction(() => window.tx30 && window.tx30.frames > 0 && !navigator.onLine);
    await keyIntoDesktop(tab);
  } finally {
    await fresh.close();
  }
});

// What the start-up prints for TX30.BAS (bytes, or kilobytes from 1024 on).
function sizeLineOf(bytes) {
  const size = bytes >= 1024 ? `${Math.floor(bytes / 1024)} Kb.` : `${bytes} Bytes.`;
  return `Tamanyo de TX30.BAS:  ${size}`;
}

browserTest("the PC starts before TX30.BAS has arrived, and measures it once it has", async () => {
  const { fresh, tab } = await freshTab();
  let release = null, asked = false;
  const held = new Promise((resolve) => { release = resolve; });
  await fresh.route("**/TX30.BAS", async (route) => {
    asked = true;
    await held;
    await route.continue();
  });
  try {
    await tab.goto(`${base}index.html?clock=${encodeURIComponent(clock)}&script=sessions/page-report.txt&limit=0&speed=0`);
    await tab.waitForFunction(() => window.tx30 && window.tx30.frames > 0, null, { timeout: 30000 });
    assert.ok(asked, "TX30.BAS was not asked for beside the module");
    release();
    await tab.waitForFunction(() => window.tx30.ended, null, { timeout: 60000 });
    const report = (await readPageFile("report.txt", tab)).toString("utf8").split("\n");
    const wanted = sizeLineOf(fs.statSync(path.join(pageDir, "TX30.BAS")).size);
    assert.ok(report.some((line) => line.trimEnd() === wanted), `no "${wanted}" in:\n${report.join("\n")}`);
  } finally {
    release();
    await fresh.close();
  }
});

// ---- Reaching the bar, and the page's words.

// The focused element: its id, and its name as a screen reader says it.
function focused(tab = page) {
  return tab.evaluate(() => {
    const at = document.activeElement;
    return { id: at.id, inBar: Boolean(at.closest("#bar")),
             name: (at.getAttribute("aria-label") || at.textContent).trim() };
  });
}

browserTest("Tab stays a PC key; Shift+Tab reaches the bar and Tab goes through its named controls", async () => {
  await open("?program=DRAWLET3.EXE");
  assert.equal((await focused()).id, "typing");
  await page.keyboard.press("Tab");
  assert.equal((await focused()).id, "typing", "Tab left the screen");
  await page.keyboard.press("Shift+Tab");
  const visited = [];
  for (let at = await focused(); at.inBar && visited.length < 20; at = await focused()) {
    visited.push(at);
    await page.keyboard.press("Tab");
  }
  const controls = await page.evaluate(() =>
    Array.from(document.querySelectorAll("#bar a, #bar button"), (control) => control.id));
  assert.deepEqual(visited.map((at) => at.id), controls);
  for (const at of visited) assert.ok(at.name, `${at.id} has no name`);
  assert.equal((await focused()).id, "typing", "Tab from the bar's last control did not come back");
  assert.ok(await page.getAttribute("#screen", "aria-label"), "the canvas has no label");
  assert.deepEqual(await page.evaluate(() => [document.documentElement.lang,
                                              document.querySelectorAll("[lang]").length]), ["es", 1]);
});

function waitForFailure(tab) {
  return tab.waitForFunction(() => {
    const failure = document.getElementById("failure");
    return failure && !failure.hidden && failure.textContent;
  }, null, { timeout: 30000 }).then((handle) => handle.jsonValue());
}

browserTest("a browser without WebAssembly is told so in the page's words", async () => {
  const { fresh, tab } = await freshTab();
  try {
    await tab.addInitScript(() => { delete window.WebAssembly; });
    await tab.goto(`${base}index.html`);
    assert.match(await waitForFailure(tab), /^Este navegador no puede ejecutar WebAssembly/);
    assert.ok(await tab.isHidden("#screen"));
  } finally {
    await fresh.close();
  }
});

browserTest("a module that does not load is told in plain words, not the loader's error", async () => {
  const { fresh, tab } = await freshTab();
  try {
    await fresh.route("**/tx30web.wasm", (route) => route.fulfill({ status: 404, body: "" }));
    await tab.goto(`${base}index.html`);
    assert.match(await waitForFailure(tab), /^No se pudo cargar el programa del servidor/);
  } finally {
    await fresh.close();
  }
});

browserTest("without JavaScript the page says what it needs", async () => {
  const fresh = await browser.newContext({ javaScriptEnabled: false });
  try {
    const tab = await fresh.newPage();
    await tab.goto(`${base}index.html`);
    const notice = tab.locator("noscript p");
    assert.ok(await notice.isVisible(), "the notice is not shown");
    assert.match(await notice.textContent(), /^Esta página necesita JavaScript/);
  } finally {
    await fresh.close();
  }
});

// ---- Files both ways: drops on the screen, the Files panel's deleting, renaming, zip and
// PNG conversions. A context of their own, whose program directory starts as a first visit's.

let filesContext = null, filesTab = null;

async function filesPanelTab() {
  if (!filesTab) {
    filesContext = await browser.newContext({ viewport: { width: 1024, height: 800 } });
    filesTab = await filesContext.newPage();
    await openEditorCanvas(filesTab);
    await filesTab.click("#files-button");
    await filesTab.waitForSelector('#file-list a[data-file="TX30.EXE"]');
  }
  return filesTab;
}

// A file of the user's disk dropped on the screen, as a browser delivers it: whether the page
// kept the browser from opening it, at dragover and at drop.
function dropOnScreen(tab, name, bytes) {
  return tab.evaluate(([fileName, base64]) => {
    const contents = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const transfer = new DataTransfer();
    transfer.items.add(new File([contents], fileName));
    const screen = document.getElementById("screen");
    const send = (type) => !screen.dispatchEvent(
        new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    return { dragover: send("dragover"), drop: send("drop") };
  }, [name, Buffer.from(bytes).toString("base64")]);
}

function waitForStatus(tab, pattern) {
  return tab.waitForFunction((source) => new RegExp(source).test(
      document.getElementById("status").textContent), pattern.source, { timeout: 30000 })
      .then(() => tab.evaluate(() => document.getElementById("status").textContent));
}

// Until the store has the file (present) or has it no more.
async function waitForStoredPresence(tab, name, present) {
  const deadline = Date.now() + 30000;
  while (name in await storedTimes(tab) !== present) {
    assert.ok(Date.now() < deadline, `${name} ${present ? "not in" : "still in"} the store`);
    await delay(50);
  }
}

// Answers the page's next dialogs in order: a string for a prompt, true or false for a
// confirmation; each dialog's message is kept.
function answerDialogs(tab, answers) {
  const asked = [];
  const answer = async (dialog) => {
    asked.push(dialog.message());
    const reply = answers.shift();
    if (typeof reply === "string") await dialog.accept(reply);
    else if (reply) await dialog.accept();
    else await dialog.dismiss();
    if (answers.length === 0) tab.off("dialog", answer);
  };
  tab.on("dialog", answer);
  return asked;
}

const editorRed = [170, 0, 0]; // colour 4

browserTest("a picture dropped on the screen is stored under its DOS name and loads in the editor", async () => {
  const tab = await filesPanelTab();
  const picture = " 1 , 1 \r\n 4 \r\n";
  assert.deepEqual(await dropOnScreen(tab, "red1.dat", Buffer.from(picture)), { dragover: true, drop: true });
  await waitForStoredPresence(tab, "RED1.DAT", true);
  assert.equal((await readPageFile("RED1.DAT", tab)).toString(), picture);
  assert.equal(await readPageFile("red1.dat", tab), null);
  await tab.keyboard.press("l");
  await waitForScreen(tab, [{ band: [0, 8, 320, 16], only: [black, green], has: green },
                            { band: [11, 190, 12, 200], only: [black] }]);
  await tab.keyboard.type("RED1.DAT");
  await tab.keyboard.press("Enter");
  await waitForScreen(tab, [...editorScreens.canvas, { band: [0, 0, 320, 185], has: editorRed }]);
});

browserTest("a drop that cannot be a DOS file is refused in the page's words", async () => {
  const tab = await filesPanelTab();
  await dropOnScreen(tab, "much-too-long.dat", Buffer.from("x"));
  assert.match(await waitForStatus(tab, /much-too-long\.dat/),
               /^«much-too-long\.dat» no puede ser un nombre de archivo del PC/);
  await dropOnScreen(tab, "BIG.DAT", Buffer.alloc(1024 * 1024 + 1));
  assert.match(await waitForStatus(tab, /BIG\.DAT/), /demasiado grande/);
  assert.equal(await readPageFile("BIG.DAT", tab), null);
  assert.equal(await readPageFile("MUCH-TOO-LONG.DAT", tab), null);
});

browserTest("the Files panel renames and deletes a file once confirmed, in memory and in the store", async () => {
  const tab = await filesPanelTab();
  await dropOnScreen(tab, "a.txt", Buffer.from("alpha"));
  await tab.waitForSelector('#file-list td.actions[data-file="A.TXT"]');
  const renameAsked = answerDialogs(tab, ["b.txt", true]);
  await tab.click('#file-list td.actions[data-file="A.TXT"] button:text("Renombrar")');
  await waitForStoredPresence(tab, "B.TXT", true);
  await waitForStoredPresence(tab, "A.TXT", false);
  assert.equal(renameAsked[1], "¿Renombrar A.TXT como B.TXT?");
  assert.equal((await readPageFile("B.TXT", tab)).toString(), "alpha");
  const kept = answerDialogs(tab, [false]);
  await tab.click('#file-list td.actions[data-file="B.TXT"] button:text("Borrar")');
  assert.deepEqual(kept, ["¿Borrar B.TXT?"]);
  assert.ok(await readPageFile("B.TXT", tab), "a refused deletion deleted B.TXT");
  answerDialogs(tab, [true]);
  await tab.click('#file-list td.actions[data-file="B.TXT"] button:text("Borrar")');
  await waitForStoredPresence(tab, "B.TXT", false);
  assert.equal(await readPageFile("B.TXT", tab), null);
  assert.ok("TX30.EXE" in await storedTimes(tab), "the store lost a file not deleted");
});

function crc32Of(bytes) {
  let crc = 0xFFFFFFFF;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; ++k) crc = crc & 1 ? 0xEDB88320 ^ (crc >>> 1) : crc >>> 1;
  }
  return (crc ^ 0xFFFFFFFF) >>> 0;
}

// A zip's entries through its central directory: name, method, CRC and the stored bytes.
function unzipEntries(zip) {
  const end = zip.lastIndexOf(Buffer.from([0x50, 0x4B, 0x05, 0x06]));
  assert.ok(end >= 0, "no end of central directory");
  const count = zip.readUInt16LE(end + 10);
  let at = zip.readUInt32LE(end + 16);
  const entries = [];
  for (let i = 0; i < count; ++i) {
    assert.equal(zip.readUInt32LE(at), 0x02014B50, "central directory entry");
    const method = zip.readUInt16LE(at + 10), crc = zip.readUInt32LE(at + 16);
    const size = zip.readUInt32LE(at + 20), nameLength = zip.readUInt16LE(at + 28);
    const extraLength = zip.readUInt16LE(at + 30), commentLength = zip.readUInt16LE(at + 32);
    const local = zip.readUInt32LE(at + 42);
    const name = zip.toString("utf8", at + 46, at + 46 + nameLength);
    assert.equal(zip.readUInt32LE(local), 0x04034B50, `local header of ${name}`);
    const dataAt = local + 30 + zip.readUInt16LE(local + 26) + zip.readUInt16LE(local + 28);
    entries.push({ name, method, crc, bytes: zip.subarray(dataAt, dataAt + size) });
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

browserTest("Descargar todo gives a zip of every file of the program directory", async () => {
  const tab = await filesPanelTab();
  await dropOnScreen(tab, "note.txt", Buffer.from("zip me\r\n"));
  await tab.waitForSelector('#file-list a[data-file="NOTE.TXT"]');
  const [download] = await Promise.all([tab.waitForEvent("download"), tab.click("#download-all")]);
  assert.equal(download.suggestedFilename(), "TX30.ZIP");
  const entries = unzipEntries(fs.readFileSync(await download.path()));
  const names = await tab.evaluate(() => window.tx30.module.FS.readdir("/tx30")
      .filter((name) => window.tx30.module.FS.isFile(window.tx30.module.FS.stat(`/tx30/${name}`).mode))
      .sort());
  assert.deepEqual(entries.map((entry) => entry.name), names);
  for (const entry of entries) {
    assert.equal(entry.method, 0, entry.name);
    assert.equal(entry.crc, crc32Of(entry.bytes), `${entry.name}: CRC-32`);
    assert.ok(entry.bytes.equals(await readPageFile(entry.name, tab)), `${entry.name}: contents`);
  }
});

// Two PNGs decoded by the browser: how many pixels differ in colour.
function pngPixelsDiffer(tab, a, b) {
  return tab.evaluate(async ([first, second]) => {
    const pixels = async (base64) => {
      const image = new Image();
      image.src = `data:image/png;base64,${base64}`;
      await image.decode();
      const drawing = new OffscreenCanvas(image.width, image.height).getContext("2d");
      drawing.drawImage(image, 0, 0);
      return { size: `${image.width}x${image.height}`,
               data: drawing.getImageData(0, 0, image.width, image.height).data };
    };
    const [x, y] = [await pixels(first), await pixels(second)];
    if (x.size !== y.size) return `${x.size} against ${y.size}`;
    let differ = 0;
    for (let i = 0; i < x.data.length; i += 4)
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2])
        differ += 1;
    return differ;
  }, [a.toString("base64"), b.toString("base64")]);
}

function pictureDataOf(width, height, cellAt) {
  const number = (v) => `${v < 0 ? "-" : " "}${Math.abs(v)} `;
  let text = `${number(width)},${number(height)}\r\n`;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) text += number(cellAt(x, y));
    text += "\r\n";
  }
  return Buffer.from(text, "latin1");
}

async function pngOfPageFile(tab, name) {
  await tab.waitForSelector(`#file-list td.actions[data-file="${name}"]`);
  const [download] = await Promise.all([
    tab.waitForEvent("download"),
    tab.click(`#file-list td.actions[data-file="${name}"] button:text("PNG")`),
  ]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

async function pictureOfPngUpload(tab, name, png) {
  await tab.setInputFiles("#upload-png", { name, mimeType: "image/png", buffer: png });
}

function runDrawlet3(dir, args) {
  const result = spawnSync(path.join(nativeDir, "DRAWLET3.EXE"), args, { cwd: dir, timeout: 60000 });
  assert.equal(result.status, 0, `DRAWLET3.EXE ${args.join(" ")}: ${result.stderr}`);
}

browserTest("the page's PNG conversions agree with drawlet3 --to-png and --from-png, palette and ties", async () => {
  const tab = await filesPanelTab();
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tx30-page-png-"));
  // Every colour once, then -1, which shows as colour 2.
  const all = pictureDataOf(16, 17, (x, y) => (y < 16 ? 16 * y + x : -1));
  fs.writeFileSync(path.join(dir, "ALL.DAT"), all);
  runDrawlet3(dir, ["--to-png", "ALL.DAT", "native.png"]);
  await dropOnScreen(tab, "ALL.DAT", all);
  const png = await pngOfPageFile(tab, "ALL.DAT");
  assert.equal(png.name, "ALL.png");
  assert.equal(await pngPixelsDiffer(tab, png.bytes, fs.readFileSync(path.join(dir, "native.png"))), 0);
  // Back from the page's PNG (full colour, so every pixel takes its nearest colour).
  fs.writeFileSync(path.join(dir, "page.png"), png.bytes);
  runDrawlet3(dir, ["--from-png", "page.png", "NATIVE.DAT"]);
  await pictureOfPngUpload(tab, "allback.png", png.bytes);
  await waitForStoredPresence(tab, "ALLBACK.DAT", true);
  assert.equal((await readPageFile("ALLBACK.DAT", tab)).toString("latin1"),
               fs.readFileSync(path.join(dir, "NATIVE.DAT")).toString("latin1"));
});

browserTest("a picture data file to PNG and back is the same file; a PNG too large is refused", async () => {
  const tab = await filesPanelTab();
  const picture = pictureDataOf(5, 3, (x, y) => (3 * x + 7 * y) % 16);
  await dropOnScreen(tab, "ROUND.DAT", picture);
  const png = await pngOfPageFile(tab, "ROUND.DAT");
  const blank = " 1 , 1 \r\n 0 \r\n";
  await dropOnScreen(tab, "ROUND.DAT", Buffer.from(blank)); // replaced by the PNG's picture
  await waitForPageText(tab, "ROUND.DAT", blank);
  await pictureOfPngUpload(tab, "round.png", png.bytes);
  await waitForPageText(tab, "ROUND.DAT", picture.toString("latin1"));
  const large = await tab.evaluate(() => new Promise((resolve) => {
    const drawing = document.createElement("canvas");
    [drawing.width, drawing.height] = [256, 128]; // 257 * 129 cells
    drawing.toBlob((blob) => blob.arrayBuffer().then((bytes) => resolve(Array.from(new Uint8Array(bytes)))));
  }));
  await pictureOfPngUpload(tab, "large.png", Buffer.from(large));
  assert.match(await waitForStatus(tab, /large\.png/), /demasiado grande/);
  assert.equal(await readPageFile("LARGE.DAT", tab), null);
});

// ---- The screen sharp or filled, the phone's bar and key row, and links that carry a file.

async function tabWith(options) {
  const fresh = await browser.newContext({ viewport: { width: 1024, height: 800 }, ...options });
  return { fresh, tab: await fresh.newPage() };
}

// The canvas in device pixels: its corner and how many device pixels a PC pixel takes.
function canvasInDevicePixels(tab) {
  return tab.evaluate(() => {
    const canvas = document.getElementById("screen");
    const box = canvas.getBoundingClientRect(), ratio = window.devicePixelRatio;
    return { left: box.left * ratio, top: box.top * ratio, across: box.width * ratio / canvas.width,
             down: box.height * ratio / canvas.height, scaling: canvas.dataset.scaling };
  });
}

function assertWhole(value, what) {
  assert.ok(Math.abs(value - Math.round(value)) < 1e-6, `${what} is ${value}`);
}

for (const [width, height, ratio, pair] of [[1024, 768, 1, null], [1366, 768, 1, null],
                                            [1920, 1080, 1, [4, 5]], [1366, 768, 2, null]]) {
  browserTest(`sharp at ${width}x${height}, ${ratio} device pixels a CSS pixel: every PC pixel the same size`, async () => {
    const { fresh, tab } = await tabWith({ viewport: { width, height }, deviceScaleFactor: ratio });
    try {
      await open("?program=DRAWLET3.EXE", tab);
      await waitForMode(320, 200, tab);
      const shown = await canvasInDevicePixels(tab);
      assert.equal(shown.scaling, "sharp", "a stage twice the mode is sharp by default");
      for (const what of ["left", "top", "across", "down"]) assertWhole(shown[what], what);
      if (pair) assert.deepEqual([shown.across, shown.down], pair);
      const shape = shown.down / shown.across;
      assert.ok(shape >= 1 && shape <= 1.5, `a PC pixel ${shown.across} by ${shown.down}`);
      await tab.keyboard.press("Control+F12");
      await tab.waitForFunction(() => document.getElementById("screen").dataset.scaling === "fill");
      const box = await tab.locator("#screen").boundingBox();
      assert.ok(Math.abs(box.width / box.height - 4 / 3) < 0.01, `filled ${box.width}x${box.height}`);
    } finally {
      await fresh.close();
    }
  });
}

browserTest("a mode change fits the sharp screen again: the text screen, then 640x480 at 2 by 2", async () => {
  const { fresh, tab } = await tabWith({ viewport: { width: 1920, height: 1080 } });
  try {
    await open(`?clock=${encodeURIComponent(clock)}`, tab);
    await waitForMode(640, 400, tab);
    assert.deepEqual(await tab.evaluate(() => document.getElementById("screen").dataset.scaling),
                     "sharp");
    for (let tries = 0; tries < 30; ++tries) {
      await tab.keyboard.press("Enter");
      try {
        await tab.waitForFunction(() => document.getElementById("screen").height === 480, null,
                                  { timeout: 1000 });
        break;
      } catch (error) {
        // the start-up report takes Enter once it has been written
      }
    }
    await waitForMode(640, 480, tab);
    const shown = await canvasInDevicePixels(tab);
    assert.deepEqual([shown.across, shown.down, shown.scaling], [2, 2, "sharp"]);
  } finally {
    await fresh.close();
  }
});

browserTest("at phone width the bar wraps without overflow and a touch screen's key row reaches the program", async () => {
  const { fresh, tab } = await tabWith({ viewport: { width: 375, height: 667 }, hasTouch: true,
                                         isMobile: true, deviceScaleFactor: 2 });
  try {
    await open("?program=DRAWLET3.EXE", tab);
    const overflow = await tab.evaluate(() => [document.documentElement.scrollWidth,
                                               document.getElementById("bar").scrollWidth]);
    assert.deepEqual(overflow, [375, 375]);
    assert.ok(await tab.isVisible("#keys"), "no key row");
    for (const key of ["Escape", "Enter", "Tab", "Backspace", "ArrowUp", "F1", "F10", "Alt"])
      assert.ok(await tab.isVisible(`#keys button[data-key="${key}"]`), key);
    // The Files panel opens under the bar's rows, and within the screen's width.
    await tab.click("#files-button");
    await tab.waitForSelector("#files:not([hidden])");
    const [barBottom, panel] = await tab.evaluate(() => [
      document.getElementById("bar").getBoundingClientRect().bottom,
      document.getElementById("files").getBoundingClientRect().toJSON()]);
    assert.ok(panel.top >= barBottom - 0.5, `the panel's top ${panel.top} is over the bar's rows (${barBottom})`);
    assert.ok(panel.left >= 0 && panel.right <= 375.5, `the panel spans ${panel.left} to ${panel.right}`);
    await tab.click("#files-button");
    // Esc, from the intro on, ends the editor at its main menu.
    await tab.tap('#keys button[data-key="Escape"]');
    await tab.waitForFunction(() => window.tx30.ended, null, { timeout: 30000 });
  } finally {
    await fresh.close();
  }
});

function base64Url(text) {
  return Buffer.from(text, "latin1").toString("base64url");
}

const white = [255, 255, 255], red = [170, 0, 0];
const loadPrompt = [{ band: [0, 0, 320, 8], only: [black] },
                    { band: [0, 8, 320, 16], only: [black, green], has: green }];

browserTest("a link's picture is there by name for the editor's Load, and stored only once saved", async () => {
  const picture = " 2 , 2 \r\n 15  4 \r\n 1  2 \r\n";
  const { fresh, tab } = await tabWith({ permissions: ["clipboard-read", "clipboard-write"] });
  try {
    await open(`?program=DRAWLET3.EXE#open=linked.dat:${base64Url(picture)}`, tab);
    assert.match(await tab.textContent("#link-notice"), /LINKED\.DAT/);
    assert.equal((await readPageFile("LINKED.DAT", tab)).toString("latin1"), picture);
    await tab.click("#files-button");
    await tab.click('#file-list button.copy-link[data-file="LINKED.DAT"]');
    await tab.waitForFunction(() => /Copiado/.test(document.getElementById("status").textContent));
    const copied = new URL(await tab.evaluate(() => navigator.clipboard.readText()));
    assert.equal(copied.hash, `#open=LINKED.DAT:${base64Url(picture)}`);
    assert.equal(copied.search, "?program=DRAWLET3.EXE");
    await tab.click("#files-button");
    await waitForScreen(tab, editorScreens.menu);
    await pointAt(150, 92, tab); // "Load a Drawing"
    await tab.mouse.down();
    await waitForScreen(tab, loadPrompt);
    await tab.mouse.up();
    await tab.keyboard.type("linked.dat");
    await tab.keyboard.press("Enter");
    await waitForScreen(tab, [...editorScreens.canvas,
                              { band: [4, 4, 8, 8], only: [white], has: white },
                              { band: [8, 4, 12, 8], only: [red], has: red },
                              { band: [4, 8, 8, 12], only: [blue], has: blue }]);
    await tab.waitForFunction(() => window.tx30.syncs > 0);
    assert.equal((await storedTimes(tab))["LINKED.DAT"], undefined, "stored before it was saved");
    await savePicture(tab, "linked.dat");
    const savedTime = await waitForStored(tab, "LINKED.DAT");
    // A link to a stored name asks first; accepted, it shadows the stored file in memory only.
    const other = " 1 , 1 \r\n 4 \r\n";
    const asked = [];
    tab.on("dialog", (dialog) => {
      asked.push(dialog.message());
      dialog.accept();
    });
    await tab.evaluate((hash) => { window.tx30.before = true; location.hash = hash; },
                       `#open=LINKED.DAT:${base64Url(other)}`); // the page starts again
    await tab.waitForFunction(() => !window.tx30.before && window.tx30.frames > 0);
    assert.equal(asked.length, 1);
    assert.match(asked[0], /LINKED\.DAT ya está guardado/);
    assert.equal((await readPageFile("LINKED.DAT", tab)).toString("latin1"), other);
    await tab.waitForFunction(() => window.tx30.syncs > 0);
    assert.equal((await storedTimes(tab))["LINKED.DAT"], savedTime);
  } finally {
    await fresh.close();
  }
});

browserTest("a malformed or oversized link is refused in the page, and the PC starts", async () => {
  const { fresh, tab } = await tabWith({});
  try {
    for (const [hash, refusal] of [["#open=NONAME", /no es válido/],
                                   ["#open=PIC.DAT:***", /no es válido/],
                                   [`#open=BIG.DAT:${"A".repeat(90000)}`, /64 KiB/]]) {
      await tab.goto("about:blank");
      await open(`?program=DRAWLET3.EXE${hash}`, tab);
      assert.match(await tab.textContent("#link-notice"), refusal, hash.slice(0, 20));
      assert.equal(await tab.getAttribute("#link-notice", "role"), "alert");
      assert.ok(await tab.isVisible("#screen"));
    }
  } finally {
    await fresh.close();
  }
});

browserTest("the bar's Grabar records the editor and offers the GIF as a download", async () => {
  await open("?program=DRAWLET3.EXE");
  await waitForMode(320, 200);
  await page.click("#record");
  await page.waitForFunction(() =>
    document.getElementById("record").getAttribute("aria-pressed") === "true");
  assert.match(await page.textContent("#status"), /^Grabando drawlet3-\d{8}-\d{6}\.gif$/);
  const framesBefore = await page.evaluate(() => window.tx30.frames);
  await page.mouse.move(100, 120);
  await page.waitForFunction((n) => window.tx30.frames > n, framesBefore);
  const [download] = await Promise.all([page.waitForEvent("download"), page.click("#record")]);
  const name = download.suggestedFilename();
  assert.match(name, /^drawlet3-\d{8}-\d{6}\.gif$/);
  const gif = fs.readFileSync(await download.path());
  assert.equal(gif.subarray(0, 6).toString("latin1"), "GIF89a");
  // The editor on its own records at its one mode's size.
  assert.deepEqual([gif.readUInt16LE(6), gif.readUInt16LE(8)], [320, 200]);
  assert.ok(gif.includes(Buffer.from("NETSCAPE2.0")));
  assert.equal(gif[gif.length - 1], 0x3b); // the trailer: the recording ended whole
  assert.equal(await page.getAttribute("#record", "aria-pressed"), "false");
  assert.equal(await page.textContent("#status"), `Guardada ${name}`);
  // The page removed its copy; the program directory never held it.
  assert.equal(await page.evaluate(() => window.tx30.module.FS.readdir("/recordings").length), 2);
  assert.equal(await readPageFile(name), null);
});
