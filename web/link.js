// Links that carry a file: #open=NAME:BASE64URL puts NAME in the program directory in memory,
// where the program finds it by name, and keeps it out of the store until the program writes
// it; the Files panel copies such a link for a file. page.js starts this part.
"use strict";

window.tx30Parts = window.tx30Parts || {};

window.tx30Parts.link = ({ program, programDir, fs, say }) => {
  const linkedBytesMax = 64 * 1024;
  const notice = document.getElementById("link-notice");
  const words = {
    opened: (name, count) => `El enlace trae ${name} (${count} bytes): el programa lo ` +
        `encuentra por su nombre. No se guarda en este navegador hasta que el programa lo escriba.`,
    tooLarge: "El enlace trae un archivo de más de 64 KiB: no se ha abierto.",
    malformed: "El enlace no es válido (se espera #open=NOMBRE:BASE64URL): no se ha abierto " +
        "ningún archivo.",
    badName: (name) => `«${name}» no es un nombre de archivo DOS: el enlace no se ha abierto.`,
    shadows: (name) => `${name} ya está guardado en este navegador. ¿Usar el del enlace en su ` +
        `lugar? El guardado no cambia hasta que el programa escriba el archivo.`,
    kept: (name) => `Se ha quedado el ${name} guardado; el del enlace no se ha abierto.`,
    copyLink: "copiar un enlace a este archivo",
    copied: (name) => `Copiado un enlace a ${name}`,
    notCopied: "El navegador no ha dejado copiar el enlace",
    tooLargeToLink: (name) => `${name} pasa de 64 KiB: no cabe en un enlace`,
    notLinkable: (name) => `${name} no es un nombre DOS: no se puede enlazar`,
  };
  const heldBack = new Set(); // paths from a link the program has not written yet

  function showNotice(text, refused) {
    notice.textContent = text;
    notice.classList.toggle("refused", refused);
    notice.setAttribute("role", refused ? "alert" : "status");
    notice.hidden = false;
  }

  // ---- The link's parts.

  // A DOS name: up to eight characters, a dot and up to three more, of those DOS allows.
  function isDosName(name) {
    return /^[A-Z0-9_\-!#$%&'()@^{}~]{1,8}(\.[A-Z0-9_\-!#$%&'()@^{}~]{1,3})?$/.test(name);
  }

  function encodedLengthMax(bytes) {
    return Math.ceil(bytes / 3) * 4;
  }

  // The bytes of base64url text (padding optional); null when it is not such text.
  function decodeBase64Url(text) {
    if (!/^[A-Za-z0-9_-]*={0,2}$/.test(text)) return null;
    const bare = text.replace(/=+$/, "");
    if (bare.length % 4 === 1) return null;
    try {
      const binary = atob(bare.replace(/-/g, "+").replace(/_/g, "/") +
                          "=".repeat((4 - (bare.length % 4)) % 4));
      return Uint8Array.from(binary, (char) => char.charCodeAt(0));
    } catch (error) {
      return null;
    }
  }

  function encodeBase64Url(bytes) {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000)
      binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // The file of #open=NAME:BASE64URL: { name, bytes }, { refusal } or null without one.
  function fileOfLink(hash) {
    const match = /^#open=(.*)$/s.exec(hash);
    if (!match) return null;
    const colon = match[1].indexOf(":");
    if (colon < 0) return { refusal: words.malformed };
    const name = decodeURIComponent(match[1].slice(0, colon)).toUpperCase();
    const encoded = match[1].slice(colon + 1);
    if (!isDosName(name)) return { refusal: words.badName(name) };
    if (encoded.replace(/=+$/, "").length > encodedLengthMax(linkedBytesMax))
      return { refusal: words.tooLarge };
    const bytes = decodeBase64Url(encoded);
    if (!bytes) return { refusal: words.malformed };
    if (bytes.length > linkedBytesMax) return { refusal: words.tooLarge };
    return { name, bytes };
  }

  function readLink() {
    try {
      return fileOfLink(location.hash);
    } catch (error) {
      return { refusal: words.malformed }; // a broken %-escape in the name
    }
  }

  const linked = readLink();
  if (linked && linked.refusal) showNotice(linked.refusal, true);

  // A link followed in this tab while its program runs changes only the address's fragment:
  // the page starts again with the link's file.
  window.addEventListener("hashchange", () => {
    if (location.hash.startsWith("#open=")) location.reload();
  });

  // ---- The file in the program directory, once the stored files are in memory.

  // Before the program starts: the link's file under its name, unless it would shadow a
  // stored file the user chooses to keep.
  function placeLinkedFile() {
    if (!linked || linked.refusal) return;
    const path = `${programDir}/${linked.name}`;
    if (fs().analyzePath(path).exists && !window.confirm(words.shadows(linked.name))) {
      showNotice(words.kept(linked.name), false);
      return;
    }
    fs().writeFile(path, linked.bytes);
    heldBack.add(path);
    showNotice(words.opened(linked.name, linked.bytes.length), false);
  }

  function isHeldBack(path) {
    return heldBack.has(path);
  }

  // The program wrote (or renamed onto) the file: from now on it is stored as any other.
  function releaseWritten(path) {
    heldBack.delete(path);
  }

  // ---- The Files panel's link to a file.

  function linkTo(name, bytes) {
    const address = new URL(location.href);
    address.search = `?program=${program}`;
    address.hash = `open=${name}:${encodeBase64Url(bytes)}`;
    return address.href;
  }

  async function copyLinkTo(name, readBytes) {
    const bytes = readBytes();
    if (!isDosName(name)) return say(words.notLinkable(name));
    if (bytes.length > linkedBytesMax) return say(words.tooLargeToLink(name));
    const address = linkTo(name, bytes);
    try {
      await navigator.clipboard.writeText(address);
      say(words.copied(name));
    } catch (error) {
      say(words.notCopied);
    }
  }

  function addCopyLinkButton(row, name, readBytes) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = "copy-link";
    button.textContent = words.copyLink;
    button.dataset.file = name;
    button.addEventListener("click", () => copyLinkTo(name, readBytes));
    row.insertCell().appendChild(button);
  }

  return { placeLinkedFile, isHeldBack, releaseWritten, addCopyLinkButton };
};
