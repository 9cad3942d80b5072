// The Files panel and the screen as a drop target: the program directory's files downloaded
// one by one or all in one zip, deleted and renamed, files of the user's disk taken in under
// their DOS names, and pictures converted between the editor's picture data files and PNG
// images. page.js opens the panel with what it shares (the directory, its store, its words);
// every change here is a change of the directory in memory, which the store takes as this
// tab's own.
"use strict";

window.openFilesPanel = (page) => {
  const maxFileBytes = 1024 * 1024; // the most the programs read of a file
  const maxPictureCells = 32768; // (W+1)*(H+1) at most, as the editor allocates
  const editorTextColour = 2; // a cell of -1 shows in it

  const panel = document.getElementById("files");
  const fileList = document.getElementById("file-list");
  const canvas = document.getElementById("screen");

  const words = {
    bytes: (count) => `${count} bytes`,
    notDosName: (name) => `«${name}» no puede ser un nombre de archivo del PC: hasta ocho ` +
        "letras o cifras, un punto y hasta tres más, sin carpeta",
    tooLarge: (name) => `${name} es demasiado grande: los programas leen archivos de 1 MiB como máximo`,
    taken: (name) => `Guardado ${name}`,
    notReady: "El directorio del programa aún no está listo",
    deleteAsked: (name) => `¿Borrar ${name}?`,
    deleted: (name) => `Borrado ${name}`,
    renameAsked: (name) => `Nuevo nombre para ${name}:`,
    renameConfirmed: (from, to) => `¿Renombrar ${from} como ${to}?`,
    renamed: (from, to) => `${from} se llama ahora ${to}`,
    alreadyThere: (name) => `Ya hay un archivo ${name}`,
    notPicture: (name) => `${name} no es un archivo de dibujo`,
    noCells: (name) => `${name} es un dibujo sin celdas`,
    pictureTooLarge: (name, w, h) => `${name} (${w}x${h}) es demasiado grande: un dibujo de ` +
        `W x H celdas necesita (W+1)*(H+1) de ${maxPictureCells} como máximo`,
    notImage: (name) => `${name} no es una imagen que el navegador pueda leer`,
    deleteButton: "Borrar",
    renameButton: "Renombrar",
    pngButton: "PNG",
    pngTitle: (name) => `${name} como imagen PNG`,
  };

  const fs = () => page.fs();
  const pathOf = (name) => `${page.programDir}/${name}`;

  // ---- DOS names: eight characters at most, a dot and three more, upper case, none of the
  // characters DOS keeps for itself, and no device name.

  const dosNamePattern = /^[A-Z0-9!#$%&'()\-@^_`{}~]{1,8}(\.[A-Z0-9!#$%&'()\-@^_`{}~]{1,3})?$/;
  const deviceNames = /^(CON|PRN|AUX|NUL|COM[1-4]|LPT[1-3])(\..*)?$/;

  // The name as the PC makes a new file of it, or null when it cannot be a DOS name.
  function dosNameOf(name) {
    const upper = name.toUpperCase();
    return dosNamePattern.test(upper) && !deviceNames.test(upper) ? upper : null;
  }

  function fileNames() {
    return fs().readdir(page.programDir).filter((name) =>
      !name.startsWith(".") && fs().isFile(fs().stat(pathOf(name)).mode)).sort();
  }

  // ---- Files of the user's disk, from the screen or the panel's upload.

  // Writes the file under its DOS name, or says why not; true when it was written.
  async function takeInFile(file) {
    if (!fs()) {
      page.say(words.notReady);
      return false;
    }
    const name = dosNameOf(file.name);
    if (!name) {
      page.say(words.notDosName(file.name));
      return false;
    }
    if (file.size > maxFileBytes) {
      page.say(words.tooLarge(file.name));
      return false;
    }
    fs().writeFile(pathOf(name), new Uint8Array(await file.arrayBuffer()));
    page.say(words.taken(name));
    return true;
  }

  async function takeInFiles(files) {
    for (const file of files) await takeInFile(file);
    page.store();
  }

  // The browser never opens a file dropped on the page; one dropped on the screen is the PC's.
  function keepDropsFromBrowser() {
    for (const type of ["dragover", "drop"])
      window.addEventListener(type, (event) => event.preventDefault());
    window.addEventListener("dragover", (event) => {
      if (event.dataTransfer) event.dataTransfer.dropEffect = event.target === canvas ? "copy" : "none";
    });
    canvas.addEventListener("drop", (event) => {
      if (event.dataTransfer && event.dataTransfer.files.length > 0)
        takeInFiles(Array.from(event.dataTransfer.files));
    });
  }

  // ---- Deleting and renaming, each asked for first.

  function deleteFile(name) {
    if (!window.confirm(words.deleteAsked(name))) return;
    fs().unlink(pathOf(name));
    page.say(words.deleted(name));
  }

  function renameFile(name) {
    const typed = window.prompt(words.renameAsked(name), name);
    if (typed === null || typed.trim() === "") return;
    const newName = dosNameOf(typed.trim());
    if (!newName) {
      page.say(words.notDosName(typed.trim()));
      return;
    }
    if (newName === name) return;
    if (fileNames().includes(newName)) {
      page.say(words.alreadyThere(newName));
      return;
    }
    if (!window.confirm(words.renameConfirmed(name, newName))) return;
    fs().rename(pathOf(name), pathOf(newName));
    page.say(words.renamed(name, newName));
  }

  // ---- All files as one zip, stored (uncompressed), with each file's CRC-32 and time.

  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; ++n) {
      let c = n;
      for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function crc32(bytes) {
    let crc = 0xFFFFFFFF;
    for (const byte of bytes) crc = crcTable[(crc ^ byte) & 0xFF] ^ (crc >>> 8);
    return (crc ^ 0xFFFFFFFF) >>> 0;
  }

  // The DOS time and date a zip entry carries (two-second steps, years from 1980).
  function dosTimeAndDate(when) {
    const year = Math.max(1980, when.getFullYear());
    return {
      time: (when.getHours() << 11) | (when.getMinutes() << 5) | (when.getSeconds() >> 1),
      date: ((year - 1980) << 9) | ((when.getMonth() + 1) << 5) | when.getDate(),
    };
  }

  function littleEndian(fields) {
    const bytes = new Uint8Array(fields.reduce((sum, [size]) => sum + size, 0));
    const view = new DataView(bytes.buffer);
    let at = 0;
    for (const [size, value] of fields) {
      if (size === 2) view.setUint16(at, value, true);
      else view.setUint32(at, value, true);
      at += size;
    }
    return bytes;
  }

  // entries: [{ name, bytes, when }]; the zip's parts, for a Blob.
  function storedZip(entries) {
    const parts = [], central = [];
    let offset = 0;
    for (const { name, bytes, when } of entries) {
      const nameBytes = new TextEncoder().encode(name);
      const { time, date } = dosTimeAndDate(when);
      const crc = crc32(bytes);
      const common = [[2, 20], [2, 0], [2, 0], [2, time], [2, date], [4, crc],
                      [4, bytes.length], [4, bytes.length], [2, nameBytes.length], [2, 0]];
      const local = littleEndian([[4, 0x04034B50], ...common]);
      parts.push(local, nameBytes, bytes);
      central.push(littleEndian([[4, 0x02014B50], [2, 20], ...common, [2, 0], [2, 0], [2, 0],
                                 [4, 0], [4, offset]]), nameBytes);
      offset += local.length + nameBytes.length + bytes.length;
    }
    const centralSize = central.reduce((sum, part) => sum + part.length, 0);
    const end = littleEndian([[4, 0x06054B50], [2, 0], [2, 0], [2, entries.length],
                              [2, entries.length], [4, centralSize], [4, offset], [2, 0]]);
    return [...parts, ...central, end];
  }

  function downloadAll() {
    const entries = fileNames().map((name) => ({
      name, bytes: fs().readFile(pathOf(name)), when: fs().stat(pathOf(name)).mtime,
    }));
    page.download(new Blob(storedZip(entries), { type: "application/zip" }), "TX30.ZIP");
  }

  // ---- The editor's palette: the standard colour table a mode switch restores, each
  // six-bit level widened to eight bits as the screen shows it.

  const editorPalette = (() => {
    const ega = [[0, 0, 0], [0, 0, 42], [0, 42, 0], [0, 42, 42], [42, 0, 0], [42, 0, 42],
                 [42, 21, 0], [42, 42, 42], [21, 21, 21], [21, 21, 63], [21, 63, 21],
                 [21, 63, 63], [63, 21, 21], [63, 21, 63], [63, 63, 21], [63, 63, 63]];
    const greys = [0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63];
    const hueBlocks = [[0, 16, 31, 47, 63], [31, 39, 47, 55, 63], [45, 49, 54, 58, 63],
                       [0, 7, 14, 21, 28], [14, 17, 21, 24, 28], [20, 22, 24, 26, 28],
                       [0, 4, 8, 12, 16], [8, 10, 12, 14, 16], [11, 12, 13, 15, 16]];
    // Round the colour circle from blue through magenta, red, yellow, green and cyan.
    const hue = (v, step) => {
      const low = v[0], high = v[4];
      if (step <= 4) return [v[step], low, high];
      if (step <= 8) return [high, low, v[8 - step]];
      if (step <= 12) return [high, v[step - 8], low];
      if (step <= 16) return [v[16 - step], high, low];
      if (step <= 20) return [low, high, v[step - 16]];
      return [low, v[24 - step], high];
    };
    const levels = [...ega, ...greys.map((grey) => [grey, grey, grey])];
    for (const block of hueBlocks) for (let step = 0; step < 24; ++step) levels.push(hue(block, step));
    while (levels.length < 256) levels.push([0, 0, 0]);
    return levels.map((rgb) => rgb.map((level) => Math.floor((level * 255 + 31) / 63)));
  })();

  // The lowest colour of the palette nearest to the pixel by squared RGB distance.
  function nearestColour(r, g, b) {
    let nearest = 0, nearestDistance = Infinity;
    editorPalette.forEach(([pr, pg, pb], colour) => {
      const distance = (r - pr) ** 2 + (g - pg) ** 2 + (b - pb) ** 2;
      if (distance < nearestDistance) {
        nearest = colour;
        nearestDistance = distance;
      }
    });
    return nearest;
  }

  // ---- Picture data files: W and H, then W*H cell values, numbers separated by blanks, a
  // comma or a line end, as the editor loads them.

  function pictureSizeFits(width, height) {
    return width >= 0 && height >= 0 && (width + 1) * (height + 1) <= maxPictureCells;
  }

  // { width, height, cells } (row after row), or a refusal's words.
  function readPicture(name, bytes) {
    const items = new TextDecoder("latin1").decode(bytes).split(/[ ,\r\n]+/).filter((item) => item);
    const numbers = (from, count) => {
      const taken = items.slice(from, from + count);
      return taken.length === count && taken.every((item) => /^[-+]?\d+$/.test(item))
          ? taken.map((item) => (Number(item) << 16) >> 16) : null; // 16-bit values
    };
    const size = numbers(0, 2);
    if (!size) return { refusal: words.notPicture(name) };
    const [width, height] = size;
    if (width < 1 || height < 1) return { refusal: words.noCells(name) };
    if (!pictureSizeFits(width, height)) return { refusal: words.pictureTooLarge(name, width, height) };
    const cells = numbers(2, width * height); // anything after the last cell is not read
    return cells ? { width, height, cells } : { refusal: words.notPicture(name) };
  }

  function shownColour(cell) {
    return cell === -1 ? editorTextColour : cell & 0xFF;
  }

  // A number as the PC prints it into a file: its sign place, its digits, one blank.
  function numberText(value) {
    return `${value < 0 ? "-" : " "}${Math.abs(value)} `;
  }

  function pictureDataText({ width, height, cells }) {
    const lines = [`${numberText(width)},${numberText(height)}`];
    for (let y = 0; y < height; ++y)
      lines.push(cells.slice(y * width, (y + 1) * width).map(numberText).join(""));
    return lines.map((line) => `${line}\r\n`).join("");
  }

  function withExtension(name, extension) {
    return name.replace(/\.[^.]*$/, "") + extension;
  }

  // ---- A picture as a PNG: each cell one pixel in the colour the canvas shows for it.

  function pngOfPicture(picture) {
    const drawing = document.createElement("canvas");
    drawing.width = picture.width;
    drawing.height = picture.height;
    const context = drawing.getContext("2d");
    const image = context.createImageData(picture.width, picture.height);
    picture.cells.forEach((cell, i) => {
      image.data.set([...editorPalette[shownColour(cell)], 255], 4 * i);
    });
    context.putImageData(image, 0, 0);
    return new Promise((resolve) => drawing.toBlob(resolve, "image/png"));
  }

  async function downloadPng(name) {
    const picture = readPicture(name, fs().readFile(pathOf(name)));
    if (picture.refusal) {
      page.say(picture.refusal);
      return;
    }
    page.download(await pngOfPicture(picture), withExtension(name, ".png"));
  }

  // ---- A PNG image as a picture: the browser decodes it, each pixel takes the nearest colour.

  async function pixelsOfImage(file) {
    const bitmap = await createImageBitmap(file, { colorSpaceConversion: "none",
                                                   premultiplyAlpha: "none" });
    const drawing = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = drawing.getContext("2d");
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  }

  function pictureOfPixels({ width, height, data }) {
    const cells = [];
    for (let i = 0; i < width * height; ++i)
      cells.push(nearestColour(data[4 * i], data[4 * i + 1], data[4 * i + 2]));
    return { width, height, cells };
  }

  async function takeInPng(file) {
    const name = dosNameOf(withExtension(file.name, ".DAT"));
    if (!name) {
      page.say(words.notDosName(file.name));
      return;
    }
    let pixels = null;
    try {
      pixels = await pixelsOfImage(file);
    } catch (error) {
      page.say(words.notImage(file.name));
      return;
    }
    if (!pictureSizeFits(pixels.width, pixels.height)) {
      page.say(words.pictureTooLarge(file.name, pixels.width, pixels.height));
      return;
    }
    fs().writeFile(pathOf(name), pictureDataText(pictureOfPixels(pixels)));
    page.say(words.taken(name));
    page.store();
  }

  // ---- The list.

  function actionButton(text, title, action) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = text;
    button.title = title;
    button.addEventListener("click", action);
    leaveKeysWithPc(button);
    return button;
  }

  // A click on one of the panel's buttons leaves the keys with the PC, as the bar's do.
  function leaveKeysWithPc(button) {
    button.addEventListener("mousedown", (event) => event.preventDefault());
  }

  function fileRow(name) {
    const path = pathOf(name);
    const row = fileList.insertRow();
    const link = document.createElement("a");
    link.href = "#";
    link.textContent = name;
    link.dataset.file = name;
    link.addEventListener("click", (event) => {
      event.preventDefault();
      page.download(new Blob([fs().readFile(path)]), name);
    });
    row.insertCell().appendChild(link);
    const size = row.insertCell();
    size.className = "size";
    size.textContent = words.bytes(fs().stat(path).size);
    if (page.rowExtras) page.rowExtras(row, name, () => fs().readFile(path));
    const actions = row.insertCell();
    actions.className = "actions";
    actions.dataset.file = name;
    if (/\.DAT$/i.test(name))
      actions.appendChild(actionButton(words.pngButton, words.pngTitle(name), () => downloadPng(name)));
    actions.appendChild(actionButton(words.renameButton, `${words.renameButton} ${name}`,
                                     () => renameFile(name)));
    actions.appendChild(actionButton(words.deleteButton, `${words.deleteButton} ${name}`,
                                     () => deleteFile(name)));
  }

  function list() {
    if (!fs() || panel.hidden) return;
    fileList.replaceChildren();
    for (const name of fileNames()) fileRow(name);
  }

  function takeFromInput(input, take) {
    input.addEventListener("change", async () => {
      const files = Array.from(input.files);
      input.value = "";
      await take(files);
    });
  }

  keepDropsFromBrowser();
  takeFromInput(document.getElementById("upload"), takeInFiles);
  takeFromInput(document.getElementById("upload-png"), async (files) => {
    for (const file of files) await takeInPng(file);
  });
  document.getElementById("download-all").addEventListener("click", downloadAll);
  leaveKeysWithPc(document.getElementById("download-all"));

  return { list, editorPalette };
};
