// The page around the PC: the canvas (sized and placed by screen.js), the page's input handed to the
// program's browser backend (platform/backend/browser/host.cpp takes it from Module.host),
// the microphone, the program directory kept in the browser's IndexedDB, and the service
// worker (sw.js) that keeps the page for visits without a network; link.js opens the files
// that links carry. The page speaks Spanish, as the programs do.
"use strict";

(() => {
  const programDir = "/tx30";
  const programFiles = ["TX30.EXE", "DRAWLET3.EXE"]; // both are this page's one module
  const pastedCharsMax = 4096;
  const eventKind = { key: 1, text: 2, paste: 3, pointer: 4, redraw: 5, journal: 6, record: 7 };
  const modifier = { shift: 1, ctrl: 2, alt: 4, altGraph: 8, meta: 16 };

  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const stage = document.getElementById("stage");
  const typing = document.getElementById("typing");
  const status = document.getElementById("status");
  const bar = document.getElementById("bar");
  const params = new URLSearchParams(location.search);
  const program = params.get("program") === "DRAWLET3.EXE" ? "DRAWLET3.EXE" : "TX30.EXE";

  // Numbers the tests and benchmarks read.
  const telemetry = (window.tx30 = {
    started: performance.now(),
    firstFrameMs: null,
    frames: 0,
    lastFrameMs: 0,
    lastKeyMs: 0,
    syncs: 0,
    ended: false,
    module: null,
  });

  // The page's own words.
  const words = {
    loading: (name) => `Cargando ${name}...`,
    clipboardUnreadable: "El portapapeles no se puede leer aquí: pegue con Ctrl+V",
    fullscreenRefused: "El navegador no ha permitido la pantalla completa",
    saved: (name) => `Guardada ${name}`,
    journalAfterEnd: "El guion se descarga mientras el programa funciona",
    recording: (name) => `Grabando ${name}`,
    recordingStopped: (name, why) => `Grabación ${name} detenida: ${why}`,
    noMicrophone: "No hay micrófono",
    microphoneRefused: (why) => `Sin micrófono: ${why}`,
    listening: "Escuchando el micrófono",
    storedUnreadable: (why) => `No se pudieron leer los archivos guardados: ${why}`,
    notLaidOut: (why) => `No se pudieron instalar los archivos del programa: ${why}`,
    notArrived: (name) => `No se pudo traer ${name} del servidor`,
    notTaken: (path, why) => `No se pudo tomar ${path} de otra pestaña: ${why}`,
    notStored: "No se pudieron guardar los archivos",
    othersUnread: "No se pudieron leer los archivos de otra pestaña",
    noWebAssembly: "Este navegador no puede ejecutar WebAssembly, y el PC de esta página lo " +
        "necesita. Ábrala con un navegador actual, o active WebAssembly si está desactivado.",
    moduleMissing: "No se pudo cargar el programa del servidor. Compruebe la conexión y " +
        "vuelva a cargar la página.",
    notStarted: "El programa no pudo arrancar en este navegador. Vuelva a cargar la página.",
  };

  function say(text) {
    status.textContent = text;
  }

  // A failure that leaves no PC to show: a plain message in the page instead of the screen.
  function showFailure(text) {
    const failure = document.getElementById("failure");
    failure.textContent = text;
    failure.hidden = false;
    canvas.hidden = true;
    say("");
  }

  let image = null;
  // Only the band of rows and columns that changed is sent to the canvas.
  function present(rgba, width, height, firstRow, lastRow, firstColumn, lastColumn) {
    if (canvas.width !== width || canvas.height !== height || !image) {
      canvas.width = width;
      canvas.height = height;
      image = context.createImageData(width, height);
      firstRow = 0;
      lastRow = height - 1;
      firstColumn = 0;
      lastColumn = width - 1;
      screenLayout.layOutCanvas(); // a new mode: its own sharp scale
    }
    const rowBytes = width * 4;
    image.data.set(rgba.subarray(firstRow * rowBytes, (lastRow + 1) * rowBytes), firstRow * rowBytes);
    context.putImageData(image, 0, 0, firstColumn, firstRow, lastColumn - firstColumn + 1,
                         lastRow - firstRow + 1);
    telemetry.frames += 1;
    telemetry.lastFrameMs = performance.now();
    if (telemetry.firstFrameMs === null) {
      telemetry.firstFrameMs = telemetry.lastFrameMs - telemetry.started;
      say(`${program}`);
    }
  }

  // ---- Input, queued until the program takes it: at once when it waits for its next refresh.

  const events = [];
  // What the program calls (Module.host); its wake, while it waits for its next refresh, ends
  // that wait so that an event is taken at once.
  const host = { wake: null };
  function queue(event) {
    const last = events[events.length - 1];
    const isMove = (e) => e && e.kind === eventKind.pointer && !e.pressed && !e.released;
    if (isMove(event) && isMove(last))
      events[events.length - 1] = event; // only the newest place of a moving pointer matters
    else
      events.push(event);
    if (host.wake) host.wake();
  }

  function modifiersOf(event) {
    return (event.shiftKey ? modifier.shift : 0) | (event.ctrlKey ? modifier.ctrl : 0) |
        (event.altKey ? modifier.alt : 0) | (event.metaKey ? modifier.meta : 0) |
        (event.getModifierState && event.getModifierState("AltGraph") ? modifier.altGraph : 0);
  }

  function typeText(text, kind) {
    if (text) queue({ kind, key: text.slice(0, pastedCharsMax) });
  }

  async function pasteClipboard() {
    try {
      typeText(await navigator.clipboard.readText(), eventKind.paste);
    } catch (error) {
      say(words.clipboardUnreadable);
    }
  }

  // Keys the browser keeps: its own paste (Ctrl+V), and chords of the system key.
  function leftToBrowser(event) {
    return event.metaKey || (event.ctrlKey && !event.altKey && /^[vV]$/.test(event.key));
  }

  // Where keys are the PC's: the screen (its typing area, the canvas) or nothing focused. The
  // bar and the Files panel keep their keys, so that Tab, Enter and Space work their controls.
  function onTheScreen(target) {
    return target === typing || target === canvas || target === document.body ||
        target === document.documentElement;
  }

  // Tab is a PC key; Shift+Tab leaves the screen for the bar, and Tab from its last control
  // comes back to the screen (the next in the page's order).
  function leaveScreenForBar() {
    bar.querySelector("a, button").focus();
  }

  window.addEventListener("keydown", (event) => {
    if (!onTheScreen(event.target)) return;
    if (event.key === "Tab" && event.shiftKey && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      leaveScreenForBar();
      return;
    }
    if (event.key === "Enter" && event.altKey) {
      event.preventDefault();
      toggleFullscreen();
      return;
    }
    if (event.key === "F12" && event.shiftKey && !event.ctrlKey && !event.altKey) {
      event.preventDefault();
      toggleRecording();
      return;
    }
    if (event.key === "F12") {
      event.preventDefault();
      saveScreenshot();
      return;
    }
    if (event.key === "Insert" && event.shiftKey) {
      event.preventDefault();
      pasteClipboard();
      return;
    }
    if (leftToBrowser(event) || event.isComposing || event.key === "Dead" ||
        event.key === "Process")
      return;
    event.preventDefault(); // the PC's key: no scrolling, no browser shortcut, no typed text
    telemetry.lastKeyMs = performance.now();
    queue({ kind: eventKind.key, key: event.key, code: event.code, modifiers: modifiersOf(event) });
  });

  // Text that came without a key event of its own: a dead key's composition, an input method,
  // a virtual keyboard. The typing area holds one selected blank, which what is typed replaces:
  // a selection, unlike an empty area's caret, does not blink, and a blinking caret, however
  // hidden, has the browser draw the page twice a second.
  function emptyTyping() {
    typing.value = " ";
    typing.select();
  }
  typing.addEventListener("input", (event) => {
    if (!event.isComposing && event.data) typeText(event.data, eventKind.text);
    if (!event.isComposing) emptyTyping();
  });
  typing.addEventListener("compositionend", (event) => {
    typeText(event.data, eventKind.text);
    emptyTyping();
  });
  typing.addEventListener("focus", emptyTyping);
  window.addEventListener("paste", (event) => {
    event.preventDefault();
    typeText(event.clipboardData.getData("text/plain"), eventKind.paste);
  });

  function pointerEvent(event, pressed, released) {
    const bounds = canvas.getBoundingClientRect();
    return {
      kind: eventKind.pointer,
      x: event.clientX - bounds.left,
      y: event.clientY - bounds.top,
      width: bounds.width,
      height: bounds.height,
      buttons: event.buttons,
      pressed,
      released,
    };
  }
  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    canvas.setPointerCapture(event.pointerId);
    typing.focus({ preventScroll: true });
    queue(pointerEvent(event, true, false));
  });
  canvas.addEventListener("pointerup", (event) => queue(pointerEvent(event, false, true)));
  // A second button pressed or released while another is held comes as a move.
  canvas.addEventListener("pointermove", (event) => {
    const last = events[events.length - 1];
    const changed = last && last.kind === eventKind.pointer && last.buttons !== event.buttons;
    queue(pointerEvent(event, changed && event.buttons !== 0, changed && event.buttons === 0));
  });
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  function showPointer(shown) {
    canvas.style.cursor = shown ? "default" : "none";
  }

  // ---- Full screen and the screenshot.

  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().catch(() => say(words.fullscreenRefused));
  }
  document.addEventListener("fullscreenchange", () => queue({ kind: eventKind.redraw }));

  function two(n) {
    return String(n).padStart(2, "0");
  }
  // tx30-YYYYmmdd-HHMMSS.png, as the window's F12 names it (.txt: its Alt+F12 journal).
  function screenshotName(now = new Date(), extension = "png") {
    const stem = program === "DRAWLET3.EXE" ? "drawlet3" : "tx30";
    return `${stem}-${now.getFullYear()}${two(now.getMonth() + 1)}${two(now.getDate())}-` +
        `${two(now.getHours())}${two(now.getMinutes())}${two(now.getSeconds())}.${extension}`;
  }

  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // The canvas holds the frame at the mode's own size, pointer included.
  function saveScreenshot() {
    const name = screenshotName();
    canvas.toBlob((blob) => {
      download(blob, name);
      say(words.saved(name));
    }, "image/png");
  }

  // The run so far as a script, which the program writes at its next refresh: every key and
  // pointer change at its virtual moment, which --script replays.
  function saveJournal() {
    if (telemetry.ended) say(words.journalAfterEnd);
    else queue({ kind: eventKind.journal });
  }
  function offerJournal(script) {
    const name = screenshotName(new Date(), "txt");
    download(new Blob([script], { type: "text/plain" }), name);
    say(words.saved(name));
  }

  // ---- Recordings: the module writes the GIF in its own folder, outside the program
  // directory; the page offers it as a download once it has ended, and removes it.

  const recordingsDir = "/recordings";
  const recordButton = document.getElementById("record");

  // tx30-YYYYmmdd-HHMMSS.gif, as the window's Shift+F12 names it.
  function toggleRecording() {
    queue({ kind: eventKind.record, key: screenshotName().replace(/\.png$/, ".gif") });
  }

  function recordingStarted(path) {
    recordButton.setAttribute("aria-pressed", "true");
    say(words.recording(path.replace(/^.*\//, "")));
  }

  function offerRecording(path, failure) {
    recordButton.setAttribute("aria-pressed", "false");
    const name = path.replace(/^.*\//, "");
    try {
      const bytes = FS.readFile(path);
      FS.unlink(path);
      download(new Blob([bytes], { type: "image/gif" }), name);
    } catch (error) {
      failure = failure || String(error);
    }
    say(failure ? words.recordingStopped(name, failure) : words.saved(name));
  }

  function makeRecordingsDir(module) {
    module.FS.mkdir(recordingsDir);
  }

  // ---- The microphone, asked for only when the program first listens to it.

  const heard = [];
  let microphoneAsked = false;
  function startMicrophone() {
    if (microphoneAsked) return;
    microphoneAsked = true;
    if (!navigator.mediaDevices) {
      say(words.noMicrophone);
      return;
    }
    navigator.mediaDevices.getUserMedia({
      audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false },
    }).then((stream) => {
      const audio = new AudioContext();
      const source = audio.createMediaStreamSource(stream);
      const capture = audio.createScriptProcessor(2048, 1, 1);
      const step = 8000 / audio.sampleRate; // the sound card's rate
      let phase = 0;
      capture.onaudioprocess = (event) => {
        const input = event.inputBuffer.getChannelData(0);
        for (let i = 0; i < input.length; ++i) {
          phase += step;
          if (phase < 1) continue;
          phase -= 1;
          heard.push(Math.max(0, Math.min(255, Math.round(128 + 127 * input[i]))));
        }
        if (heard.length > 16000) heard.splice(0, heard.length - 16000);
      };
      source.connect(capture);
      capture.connect(audio.destination); // silent: the output buffer stays zero
      audio.resume();
      say(words.listening);
    }).catch((error) => say(words.microphoneRefused(error.message)));
  }

  function takeSamples(max) {
    return Uint8Array.from(heard.splice(0, Math.min(max, heard.length)));
  }

  // ---- The program directory in IndexedDB, one for every tab of the site.
  //
  // Each tab runs the program on a copy of the directory in memory, loaded from IndexedDB when
  // the tab opens. `agreed` holds the version (modification time in ms) of every entry as this
  // tab and the store last agreed on it: after the load, after each of this tab's stores, and
  // for each entry taken from the store. An entry whose version differs from that, or that the
  // program wrote since the last store (two writes within a millisecond share a time), is this
  // tab's change; an agreed entry that is gone here was deleted here. A store writes and deletes
  // just those (each written file with a version later than the stored one), then tells the
  // other tabs, which take from the store every entry that changed there since they last agreed
  // on it.
  //
  // A file changed in two tabs: a tab never takes another tab's version of an entry that it has
  // changed itself and not stored yet; its own store follows at once and overwrites the other's.
  // So the last store of a file wins, in the store and, as they take it, in every other tab.

  let FS = null;
  const agreed = new Map();
  const writtenSinceStore = new Set();
  let takingOthersChanges = false;
  let otherTabs = null;

  function idbfs() {
    return FS.filesystems.IDBFS;
  }

  function whenDone(call) {
    return new Promise((resolve, reject) =>
      call((error, result) => (error ? reject(error) : resolve(result))));
  }

  function openDatabase() {
    return whenDone((done) => idbfs().getDB(programDir, done));
  }

  // Every entry under the program directory in memory, with its version.
  function versionsHere(dir = programDir, versions = new Map()) {
    for (const name of FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const path = `${dir}/${name}`;
      const node = FS.stat(path);
      versions.set(path, node.mtime.getTime());
      if (FS.isDir(node.mode)) versionsHere(path, versions);
    }
    return versions;
  }

  async function versionsStored() {
    const set = await whenDone((done) => idbfs().getRemoteSet({ mountpoint: programDir }, done));
    return new Map(Object.entries(set.entries).map(([path, entry]) =>
      [path, entry.timestamp.getTime()]));
  }

  function changedHere(path, here) {
    return writtenSinceStore.has(path) || here.get(path) !== agreed.get(path);
  }

  // An entry as IndexedDB keeps it (the form a tab's first load reads), its contents a copy.
  function entryHere(path) {
    const node = FS.stat(path);
    const entry = { timestamp: node.mtime, mode: node.mode };
    if (FS.isFile(node.mode)) entry.contents = FS.readFile(path);
    return entry;
  }

  // One transaction over the stored entries: what `fill` returns, once it is complete.
  function inTransaction(db, mode, fill) {
    return new Promise((resolve, reject) => {
      const transaction = db.transaction([idbfs().DB_STORE_NAME], mode);
      const result = fill(transaction.objectStore(idbfs().DB_STORE_NAME));
      transaction.oncomplete = () => resolve(result);
      transaction.onabort = () => reject(transaction.error);
    });
  }

  // Puts the entry with a version later than the one stored, so that no two versions of a file
  // share a time (two tabs may write it within one millisecond) and every other tab sees it.
  function putAsNewerVersion(store, path, entry) {
    store.get(path).onsuccess = (event) => {
      const stored = event.target.result;
      if (stored && stored.timestamp.getTime() >= entry.timestamp.getTime())
        entry.timestamp = new Date(stored.timestamp.getTime() + 1);
      store.put(entry, path);
    };
  }

  // The copy here takes the version stored, unless the program has written it again since.
  function agreeOnStored(path, entry, writtenMs) {
    const version = entry.timestamp.getTime();
    agreed.set(path, version);
    if (version !== writtenMs && exists(path) && FS.stat(path).mtime.getTime() === writtenMs)
      FS.utime(path, version, version);
  }

  // Writes the entries this tab changed and deletes those it deleted; nothing else is touched.
  async function storeOwnChanges() {
    const db = await openDatabase();
    const here = versionsHere();
    const written = [...here.keys()].filter((path) =>
      changedHere(path, here) && !linkedFiles.isHeldBack(path)).sort();
    const deleted = [...agreed.keys()].filter((path) => !here.has(path)).sort().reverse();
    if (written.length + deleted.length === 0) return;
    const entries = written.map((path) => [path, entryHere(path)]);
    writtenSinceStore.clear();
    try {
      await inTransaction(db, "readwrite", (store) => {
        for (const [path, entry] of entries) putAsNewerVersion(store, path, entry);
        for (const path of deleted) store.delete(path);
      });
    } catch (error) {
      for (const path of written) writtenSinceStore.add(path);
      throw error;
    }
    for (const [path, entry] of entries) agreeOnStored(path, entry, here.get(path));
    for (const path of deleted) agreed.delete(path);
    if (otherTabs) otherTabs.postMessage("stored");
  }

  function readStoredEntries(db, paths) {
    return inTransaction(db, "readonly", (store) => paths.map((path) => {
      const read = { path, entry: undefined };
      store.get(path).onsuccess = (event) => { read.entry = event.target.result; };
      return read;
    }));
  }

  // Another tab's deletion. A directory that still holds files of this tab stays.
  function dropEntry(path) {
    idbfs().removeLocalEntry(path, (error) => {
      if (!error || !exists(path)) agreed.delete(path);
    });
  }

  // Another tab's version of an entry; none when that tab deleted it while it was being read.
  function takeEntry(path, entry) {
    if (!entry) {
      dropEntry(path);
      return;
    }
    idbfs().storeLocalEntry(path, entry, (error) => {
      if (error) say(words.notTaken(path, error));
      else agreed.set(path, entry.timestamp.getTime());
    });
  }

  // Brings into memory what the other tabs stored or deleted since this tab last agreed with
  // the store, leaving alone every entry this tab changed and has not stored yet.
  async function takeOthersChanges() {
    const db = await openDatabase();
    const stored = await versionsStored();
    const before = versionsHere();
    const changedThere = [...stored.keys()].filter((path) =>
      stored.get(path) !== agreed.get(path) && !changedHere(path, before)).sort();
    const deletedThere = [...agreed.keys()].filter((path) =>
      !stored.has(path) && !changedHere(path, before)).sort().reverse();
    if (changedThere.length + deletedThere.length === 0) return;
    const reads = await readStoredEntries(db, changedThere);
    const here = versionsHere(); // the program ran while the entries were read
    takingOthersChanges = true;
    try {
      for (const { path, entry } of reads) if (!changedHere(path, here)) takeEntry(path, entry);
      for (const path of deletedThere) if (!changedHere(path, here)) dropEntry(path);
    } finally {
      takingOthersChanges = false;
    }
    listFiles();
  }

  // The store's tasks run one at a time in the order asked; a task asked for again while it
  // waits for its turn runs once.
  let lastTask = Promise.resolve();
  const waitingTasks = new Set();
  function inTurn(task, failure) {
    if (waitingTasks.has(task)) return;
    waitingTasks.add(task);
    lastTask = lastTask.then(() => {
      waitingTasks.delete(task);
      return task();
    }).catch((error) => say(`${failure}: ${error}`));
  }

  async function storeAndList() {
    try {
      await storeOwnChanges();
    } finally {
      telemetry.syncs += 1;
      listFiles();
    }
  }

  function storeFiles() {
    inTurn(storeAndList, words.notStored);
  }

  function catchUpWithOtherTabs() {
    inTurn(takeOthersChanges, words.othersUnread);
  }

  function insideProgramDir(path) {
    return typeof path === "string" && path.startsWith(programDir + "/");
  }

  // A change the program made: stored at once. Another tab's change being taken is not.
  function noteChange(writtenPath = null) {
    if (takingOthersChanges) return;
    if (insideProgramDir(writtenPath)) {
      writtenSinceStore.add(writtenPath);
      linkedFiles.releaseWritten(writtenPath);
    }
    storeFiles();
  }

  // After every file closed that was open for writing, and every rename or deletion.
  function storeAfterChanges() {
    const close = FS.close, rename = FS.rename, unlink = FS.unlink;
    FS.close = (stream) => {
      const wrote = (stream.flags & 3) !== 0; // O_WRONLY or O_RDWR
      const result = close(stream);
      if (wrote && insideProgramDir(stream.path)) noteChange(stream.path);
      return result;
    };
    FS.rename = (from, to) => {
      const result = rename(from, to);
      noteChange(FS.lookupPath(to).path);
      return result;
    };
    FS.unlink = (path) => {
      const result = unlink(path);
      noteChange();
      return result;
    };
  }

  // Another tab's store, or this tab coming back into view after it may have missed some.
  function listenToOtherTabs() {
    if (typeof BroadcastChannel === "function") {
      otherTabs = new BroadcastChannel(`tx30-files:${programDir}`);
      otherTabs.onmessage = catchUpWithOtherTabs;
    }
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "visible") catchUpWithOtherTabs();
    });
  }

  // Asks the browser not to evict the directory when storage runs short; a refusal changes
  // nothing else.
  function askToKeepStorage() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(() => {});
  }

  function exists(path) {
    return FS.analyzePath(path).exists;
  }

  // The first visit installs the programs, as a DOS user would have: the page's module is the
  // program file of both (its bytes as fetched for compiling), and TX30.BAS is the shell's
  // source listing, which the PC does not wait for: the program waits only when it opens the
  // file before it has arrived (host.fileOnItsWay).
  async function layOutProgramDir() {
    const missing = programFiles.filter((name) => !exists(`${programDir}/${name}`));
    if (missing.length > 0) {
      const module = new Uint8Array(await moduleBytes);
      for (const name of missing) FS.writeFile(`${programDir}/${name}`, module);
    }
    if (!exists(`${programDir}/TX30.BAS`)) expectFile("TX30.BAS", listingBytes);
    else listingBytes.catch(() => {}); // fetched for nothing: the directory has its own
  }

  // ---- Files of the program directory still on their way from the server, by DOS name.

  const arrivals = new Map();

  function expectFile(name, bytes) {
    const arrival = bytes.then(
        (contents) => FS.writeFile(`${programDir}/${name}`, new Uint8Array(contents)),
        () => say(words.notArrived(name)));
    arrivals.set(name, arrival.finally(() => arrivals.delete(name)));
  }

  // The last component of a DOS name, as the page's files are named.
  function fileNameOf(dosName) {
    return dosName.replace(/^.*[\\/:]/, "").toUpperCase();
  }

  function fileOnItsWay(dosName) {
    return arrivals.has(fileNameOf(dosName));
  }

  function fileArrival(dosName) {
    return arrivals.get(fileNameOf(dosName)) || Promise.resolve();
  }

  function openProgramDir(module) {
    FS = module.FS;
    FS.mkdir(programDir);
    FS.mount(FS.filesystems.IDBFS, {}, programDir);
    module.addRunDependency("program-directory");
    askToKeepStorage();
    FS.syncfs(true, async (error) => {
      if (error) say(words.storedUnreadable(error));
      for (const [path, version] of versionsHere()) agreed.set(path, version);
      try {
        await layOutProgramDir();
      } catch (failure) {
        say(words.notLaidOut(failure));
      }
      linkedFiles.placeLinkedFile();
      FS.chdir(programDir);
      storeAfterChanges();
      listenToOtherTabs();
      storeFiles();
      catchUpWithOtherTabs(); // what was stored between this tab's load and its listening
      module.removeRunDependency("program-directory");
    });
  }

  // ---- The Files panel (files.js), with what it shares of the page.

  const filesPanel = window.openFilesPanel({
    fs: () => FS,
    programDir,
    store: () => storeFiles(),
    say,
    download,
    // Each row also offers a link that carries the file (link.js).
    rowExtras: (row, name, readBytes) => linkedFiles.addCopyLinkButton(row, name, readBytes),
  });

  function listFiles() {
    filesPanel.list();
  }

  document.getElementById("files-button").addEventListener("click", (event) => {
    const panel = document.getElementById("files");
    panel.hidden = !panel.hidden;
    event.currentTarget.setAttribute("aria-expanded", String(!panel.hidden));
    listFiles();
  });

  // ---- Buttons, and the program itself.

  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  document.getElementById("screenshot").addEventListener("click", saveScreenshot);
  document.getElementById("journal").addEventListener("click", saveJournal);
  recordButton.addEventListener("click", toggleRecording);
  document.getElementById("paste").addEventListener("click", pasteClipboard);
  // A click on a bar button leaves the keys with the PC; the keyboard still reaches the bar
  // (Shift+Tab from the screen).
  for (const button of bar.querySelectorAll("button"))
    button.addEventListener("mousedown", (event) => event.preventDefault());

  // Platform options from the address: ?clock=YYYY-MM-DD hh:mm:ss, ?speed=X, ?limit=S,
  // ?script=NAME: a script beside the page, or else a file of the program directory, and
  // ?record=NAME.gif: the whole run recorded, offered as a download when the program ends.
  // The script's shots and dumps land in the program directory.
  const scriptDir = "/scripts";
  let scriptText = null;

  async function fetchScript() {
    if (!params.has("script")) return;
    try {
      const response = await fetch(params.get("script"));
      if (response.ok) scriptText = new Uint8Array(await response.arrayBuffer());
    } catch (error) {
      scriptText = null;
    }
  }

  function scriptPath() {
    const name = params.get("script");
    return scriptText ? `${scriptDir}/${name.replace(/^.*\//, "")}` : name;
  }

  function programArguments() {
    const args = [];
    for (const name of ["clock", "speed", "limit"])
      if (params.has(name)) args.push(`--${name}=${params.get(name)}`);
    if (params.has("script")) args.push(`--script=${scriptPath()}`);
    if (params.has("record"))
      args.push(`--record=${recordingsDir}/${params.get("record").replace(/^.*\//, "")}`);
    return args;
  }

  function placeScript(module) {
    if (!scriptText) return;
    module.FS.mkdir(scriptDir);
    module.FS.writeFile(scriptPath(), scriptText);
  }

  function programEnded() {
    telemetry.ended = true;
    document.getElementById("ended").hidden = false;
    storeFiles();
  }

  // ---- The module and TX30.BAS, each fetched once and both at once, as the page starts.

  function fetchFile(name) {
    return fetch(name).then((response) => {
      if (!response.ok) throw new Error(`${name}: ${response.status}`);
      return response;
    });
  }

  let moduleBytes = null; // for TX30.EXE and DRAWLET3.EXE on a first visit
  let listingBytes = null;

  function fetchPageFiles() {
    const moduleResponse = fetchFile("tx30web.wasm");
    moduleBytes = moduleResponse.then((response) => response.clone().arrayBuffer());
    moduleBytes.catch(() => {}); // a missing module is told by its compiling
    listingBytes = fetchFile("TX30.BAS").then((response) => response.arrayBuffer());
    return moduleResponse;
  }

  // Compiled while it streams in, or from its bytes where the server does not call it
  // application/wasm.
  async function compileModule(response, imports) {
    try {
      return await WebAssembly.instantiateStreaming(response, imports);
    } catch (error) {
      return WebAssembly.instantiate(await moduleBytes, imports);
    }
  }

  // Emscripten's own loader fetches the module a second time beside the page's fetch for the
  // program files: this hook gives it the page's one response instead.
  function instantiateFrom(moduleResponse) {
    return (imports, receive) => {
      moduleResponse.then((response) => compileModule(response, imports))
          .then((result) => receive(result.instance, result.module),
                () => showFailure(words.moduleMissing));
      return {};
    };
  }

  // ---- Offline: the service worker, once the page's files are all here, so that it does not
  // compete with them.

  function keepPageOffline() {
    if (!("serviceWorker" in navigator)) return;
    navigator.serviceWorker.register("sw.js").catch(() => {});
  }

  // ---- The program itself.

  function canRunHere() {
    if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
      showFailure(words.noWebAssembly);
      return false;
    }
    if (typeof createTx30 !== "function") {
      showFailure(words.moduleMissing);
      return false;
    }
    return true;
  }

  function startProgram() {
    const moduleResponse = fetchPageFiles();
    Promise.all([moduleBytes, listingBytes]).then(keepPageOffline, () => {});
    return fetchScript().then(() => createTx30({
      thisProgram: program,
      arguments: programArguments(),
      instantiateWasm: instantiateFrom(moduleResponse),
      preRun: [placeScript, makeRecordingsDir, openProgramDir],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      host: Object.assign(host, {
        takeEvent: () => events.shift(),
        eventWaiting: () => events.length > 0,
        releaseWaiting: () => events.length > 0 && events[0].kind === eventKind.pointer &&
            events[0].released,
        present,
        showPointer,
        startMicrophone,
        takeSamples,
        programEnded,
        offerJournal,
        recordingStarted,
        offerRecording,
        fileOnItsWay,
        fileArrival,
      }),
    })).then((module) => {
      telemetry.module = module;
    }, () => showFailure(words.notStarted));
  }

  // ---- The page's other parts (screen.js, link.js), started with what they need of this one.

  const screenLayout = window.tx30Parts.screen(
      { canvas, stage, bar, queue, eventKind, modifier, onTheScreen });
  const linkedFiles = window.tx30Parts.link({ program, programDir, fs: () => FS, say });

  // The Files panel opens under the bar, however many rows the bar wraps to.
  function keepPanelsUnderTheBar() {
    const note = () =>
      document.documentElement.style.setProperty("--bar-height", `${bar.offsetHeight}px`);
    new ResizeObserver(note).observe(bar);
    note();
  }

  keepPanelsUnderTheBar();
  typing.focus({ preventScroll: true });
  screenLayout.layOutCanvas();
  if (canRunHere()) {
    say(words.loading(program));
    startProgram();
  }
})();
