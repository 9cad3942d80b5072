// The screen's size in the tab, sharp or filled as the window shows it, and the row of PC keys
// a touch screen gets below it. page.js starts this part with what it needs of the page.
"use strict";

window.tx30Parts = window.tx30Parts || {};

window.tx30Parts.screen = ({ canvas, stage, bar, queue, eventKind, modifier, onTheScreen }) => {
  const scaling = { asked: "auto", shown: "fill" }; // asked: auto, sharp or fill
  const toggle = document.getElementById("scaling");
  const words = {
    sharp: "Píxeles nítidos",
    fill: "Píxeles estirados",
    toggleTitle: "Ctrl+F12: nítidos (todos del mismo tamaño) o estirados a 4:3",
  };

  // ---- Sharp: whole device pixels per PC pixel, the pair nearest the monitor's 4:3.

  // How far a pair's shape (down / across) lies from num / den, as a fraction's numerator
  // over across * den.
  function shapeDistance(pair, num, den) {
    return Math.abs(pair.down * den - num * pair.across);
  }

  function nearerToShape(candidate, best, num, den) {
    const candidateSide = shapeDistance(candidate, num, den) * best.across;
    const bestSide = shapeDistance(best, num, den) * candidate.across;
    if (candidateSide !== bestSide) return candidateSide < bestSide;
    return candidate.across * candidate.down > best.across * best.down;
  }

  // The whole pair (device pixels across and down per PC pixel) that fits and is nearest the
  // mode's 4:3 shape, the larger of two as near; null when the mode does not fit once.
  function pickSharpScale(roomWidth, roomHeight, frameWidth, frameHeight) {
    const acrossMax = Math.floor(roomWidth / frameWidth);
    const downMax = Math.floor(roomHeight / frameHeight);
    const num = 3 * frameWidth, den = 4 * frameHeight;
    let best = null;
    for (let across = 1; across <= acrossMax; ++across)
      for (let down = 1; down <= downMax; ++down)
        if (!best || nearerToShape({ across, down }, best, num, den)) best = { across, down };
    return best;
  }

  function scalingFor(roomWidth, roomHeight, frameWidth, frameHeight) {
    if (scaling.asked !== "auto") return scaling.asked;
    const twice = roomWidth >= 2 * frameWidth && roomHeight >= 2 * frameHeight;
    return twice ? "sharp" : "fill";
  }

  // The picture in device pixels: the sharp pair's size, or the largest 4:3 rectangle.
  function pictureSize(roomWidth, roomHeight, frameWidth, frameHeight) {
    const pair = scaling.shown === "sharp" ?
        pickSharpScale(roomWidth, roomHeight, frameWidth, frameHeight) : null;
    if (pair) return { width: frameWidth * pair.across, height: frameHeight * pair.down };
    const unit = Math.min(roomWidth / 4, roomHeight / 3);
    return { width: Math.floor(unit * 4), height: Math.floor(unit * 3) };
  }

  // Sizes and places the canvas in CSS pixels that land on whole device pixels: its corner
  // too, counted from the stage's own place in the tab, so that no PC pixel is split.
  function layOutCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const stageBox = stage.getBoundingClientRect();
    const roomWidth = Math.floor(stage.clientWidth * ratio);
    const roomHeight = Math.floor(stage.clientHeight * ratio);
    scaling.shown = scalingFor(roomWidth, roomHeight, canvas.width, canvas.height);
    const size = pictureSize(roomWidth, roomHeight, canvas.width, canvas.height);
    const stageLeft = stageBox.left * ratio, stageTop = stageBox.top * ratio;
    const left = Math.round(stageLeft + (roomWidth - size.width) / 2) - stageLeft;
    const top = Math.round(stageTop + (roomHeight - size.height) / 2) - stageTop;
    Object.assign(canvas.style, {
      width: `${size.width / ratio}px`,
      height: `${size.height / ratio}px`,
      left: `${left / ratio}px`,
      top: `${top / ratio}px`,
    });
    canvas.dataset.scaling = scaling.shown;
    showScalingToggle();
  }

  function showScalingToggle() {
    toggle.textContent = scaling.shown === "sharp" ? words.sharp : words.fill;
    toggle.setAttribute("aria-pressed", String(scaling.shown === "sharp"));
    toggle.title = words.toggleTitle;
  }

  // From then on the other scaling, at every size of the tab.
  function switchScaling() {
    scaling.asked = scaling.shown === "sharp" ? "fill" : "sharp";
    layOutCanvas();
  }

  new ResizeObserver(layOutCanvas).observe(stage);
  window.addEventListener("resize", layOutCanvas); // also a change of devicePixelRatio (zoom)
  toggle.addEventListener("click", switchScaling);
  toggle.addEventListener("mousedown", (event) => event.preventDefault());
  window.addEventListener("keydown", (event) => {
    if (event.key !== "F12" || !event.ctrlKey || !onTheScreen(event.target)) return;
    event.preventDefault();
    event.stopImmediatePropagation(); // not the screenshot of a plain F12
    switchScaling();
  }, true);

  // ---- The key row of a touch screen: the keys a phone's keyboard lacks.

  const rowKeys = [
    ["Esc", "Escape"], ["Enter", "Enter"], ["Tab", "Tab"], ["⌫", "Backspace"],
    ["←", "ArrowLeft"], ["↑", "ArrowUp"], ["↓", "ArrowDown"], ["→", "ArrowRight"],
    ...Array.from({ length: 10 }, (_, i) => [`F${i + 1}`, `F${i + 1}`]),
  ];
  const altLatch = { on: false, button: null };

  function setAltLatch(on) {
    altLatch.on = on;
    if (altLatch.button) altLatch.button.setAttribute("aria-pressed", String(on));
  }

  // The key as the keyboard sends it, with Alt when the latch is on (which it then releases).
  function sendKey(key, code) {
    const modifiers = altLatch.on ? modifier.alt : 0;
    setAltLatch(false);
    queue({ kind: eventKind.key, key, code, modifiers });
  }

  function keyButton(label, key) {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = label;
    button.dataset.key = key;
    button.setAttribute("aria-label", key);
    // The focus stays on the screen, and with it the phone's own keyboard.
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => sendKey(key, key));
    return button;
  }

  function altButton() {
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = "Alt";
    button.dataset.key = "Alt";
    button.title = "Alt con la siguiente tecla";
    button.setAttribute("aria-pressed", "false");
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => setAltLatch(!altLatch.on));
    altLatch.button = button;
    return button;
  }

  // A letter typed on the phone's keyboard while the latch is on goes as Alt with that key.
  function altWithTyped(event) {
    if (!altLatch.on || !event.data || event.data.length !== 1) return;
    event.stopImmediatePropagation();
    event.target.value = "";
    const letter = event.data;
    const code = /^[a-z]$/i.test(letter) ? `Key${letter.toUpperCase()}` :
        /^[0-9]$/.test(letter) ? `Digit${letter}` : "";
    sendKey(letter, code);
  }

  function showKeyRow() {
    const row = document.getElementById("keys");
    row.replaceChildren(...rowKeys.map(([label, key]) => keyButton(label, key)), altButton());
    row.hidden = false;
    window.addEventListener("input", altWithTyped, true);
  }

  if (window.matchMedia && window.matchMedia("(pointer: coarse)").matches) showKeyRow();

  return { layOutCanvas };
};
