// Rewrites a PNG whose image data is stored uncompressed (the WebAssembly build's PNG writer
// has no compression library) with that data deflated, in place: the page's large icons drop
// from hundreds of kilobytes to a few. Usage: node squeeze_png.mjs FILE...
import fs from "node:fs";
import zlib from "node:zlib";

const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crcOf(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunksOf(png) {
  if (!png.subarray(0, 8).equals(signature)) throw new Error("not a PNG");
  const chunks = [];
  for (let at = 8; at < png.length;) {
    const length = png.readUInt32BE(at);
    chunks.push({ type: png.toString("latin1", at + 4, at + 8), data: png.subarray(at + 8, at + 8 + length) });
    at += 12 + length;
  }
  return chunks;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crcOf(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

function squeeze(png) {
  const chunks = chunksOf(png);
  const image = zlib.inflateSync(Buffer.concat(chunks.filter((c) => c.type === "IDAT").map((c) => c.data)));
  const kept = chunks.filter((c) => c.type !== "IDAT" && c.type !== "IEND");
  return Buffer.concat([signature, ...kept.map((c) => chunk(c.type, c.data)),
                        chunk("IDAT", zlib.deflateSync(image, { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

for (const file of process.argv.slice(2)) fs.writeFileSync(file, squeeze(fs.readFileSync(file)));
