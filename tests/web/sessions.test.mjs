// The WebAssembly build headless under node against the native build: the same session
// scripts give the same dumps and files, byte for byte. Needs build/program/ (tools/test) and
// build-web/ (tools/web).
import { test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const nativeDir = path.join(root, "build/program");
const webDir = path.join(root, "build-web");
const clock = "2026-12-22 10:00:00";

// A fresh program directory as a DOS user installed it (the native program files, so that the
// start-up report measures the same sizes in both runs).
function programDirectory(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `tx30-web-${name}-`));
  for (const file of ["TX30.EXE", "DRAWLET3.EXE", "TX30.BAS"])
    fs.copyFileSync(path.join(nativeDir, file), path.join(dir, file));
  return dir;
}

function runSession(command, args, dir) {
  const result = spawnSync(command, args, { cwd: dir, encoding: "utf8", timeout: 120000 });
  assert.equal(result.status, 124, `${command} ${args.join(" ")}: ${result.stderr}`);
}

function runBoth(program, script) {
  const options = ["--headless", "--script", path.join(here, "sessions", script), "--clock", clock];
  const native = programDirectory("native");
  const node = programDirectory("node");
  runSession(path.join(native, program.toUpperCase() + ".EXE"), options, native);
  runSession(process.execPath, [path.join(webDir, `${program}.js`),
                                ...options], node);
  return { native, node };
}

function filesOf(dir) {
  return fs.readdirSync(dir).filter((name) => !name.endsWith(".png")).sort();
}

// Every file both runs wrote (dumps, TX30.CFG, BASEFONT.DAT, pictures) is the same.
function assertSameFiles({ native, node }) {
  assert.deepEqual(filesOf(node), filesOf(native));
  for (const name of filesOf(native))
    assert.ok(fs.readFileSync(path.join(native, name)).equals(fs.readFileSync(path.join(node, name))),
              `${name} differs between the native run (${native}) and node's (${node})`);
}

test("the shell's session gives the native dumps and files under node", () => {
  const runs = runBoth("tx30", "shell.txt");
  assertSameFiles(runs);
  assert.ok(fs.existsSync(path.join(runs.node, "address-book.pgm")));
  assert.ok(fs.existsSync(path.join(runs.node, "TX30.CFG")));
});

test("the editor's session gives the native canvas and picture file under node", () => {
  const runs = runBoth("drawlet3", "editor.txt");
  assertSameFiles(runs);
  assert.equal(fs.readFileSync(path.join(runs.node, "PIC.DAT"), "latin1"),
               " 2 , 2 \r\n 15  0 \r\n 0 -1 \r\n");
});

test("a host command is refused where there are no host programs", () => {
  const dir = programDirectory("refused");
  runSession(process.execPath, [path.join(webDir, "tx30.js"),
                                "--headless", "--script",
                                path.join(here, "sessions", "host-command.txt"), "--clock", clock],
             dir);
  const screen = fs.readFileSync(path.join(dir, "refused.txt"), "utf8");
  assert.match(screen, /Bad command or file name/);
  assert.equal(fs.existsSync(path.join(dir, "ls")), false);
});
