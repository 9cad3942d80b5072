// The page's service worker without a browser: a build's version changes with any file of the
// page and only then, and a worker that takes over deletes the caches of every other build of
// the page and nothing else. Needs build-web/page/ (tools/web).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import vm from "node:vm";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const workerFile = path.join(root, "build-web/page/sw.js");

// The version offline_version.cmake gives the files of `dir`.
function versionOf(dir) {
  const out = path.join(dir, "sw.js");
  const result = spawnSync("cmake", [`-DDIR=${dir}`, "-DFILES=index.html,page.js", "-DVERSION=3.0.0",
    `-DTEMPLATE=${path.join(root, "web/service-worker.js")}`, `-DOUT=${out}`,
    "-P", path.join(root, "web/offline_version.cmake")], { encoding: "utf8" });
  assert.equal(result.status, 0, result.stderr);
  return fs.readFileSync(out, "utf8").match(/const version = "([^"]+)"/)[1];
}

test("a build's version follows its files", () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "tx30-offline-"));
  fs.writeFileSync(path.join(dir, "index.html"), "<p>one</p>");
  fs.writeFileSync(path.join(dir, "page.js"), "one();");
  const first = versionOf(dir);
  assert.match(first, /^3\.0\.0-[0-9a-f]{16}$/);
  assert.equal(versionOf(dir), first, "the same files gave another version");
  fs.writeFileSync(path.join(dir, "page.js"), "two();");
  assert.notEqual(versionOf(dir), first, "a changed file kept the version");
});

// The built worker in a sandbox with the caches given; returns its listeners and the caches
// deleted.
function loadWorker(cacheNames) {
  const listeners = {}, deleted = [];
  const self = {
    location: { href: "http://127.0.0.1:8751/sw.js" },
    addEventListener: (type, listener) => { listeners[type] = listener; },
    clients: { claim: async () => {} },
    skipWaiting: async () => {},
  };
  const caches = {
    keys: async () => cacheNames,
    delete: async (name) => { deleted.push(name); return true; },
  };
  vm.runInNewContext(fs.readFileSync(workerFile, "utf8"), { self, caches, URL, crypto });
  return { listeners, deleted };
}

test("a worker taking over deletes the other builds' caches, and only those", async () => {
  const version = fs.readFileSync(workerFile, "utf8").match(/const version = "([^"]+)"/)[1];
  const own = `tx30-page-${version}`;
  const { listeners, deleted } = loadWorker([
    "tx30-page-3.0.0-0000000000000000", own, "tx30-page-2.9.0-1111111111111111", "someone-else"]);
  let done = null;
  listeners.activate({ waitUntil: (promise) => { done = promise; } });
  await done;
  assert.deepEqual(deleted.sort(),
                   ["tx30-page-2.9.0-1111111111111111", "tx30-page-3.0.0-0000000000000000"]);
});
