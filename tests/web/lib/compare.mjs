// Comparing what the page and the native build made of the same run.
import fs from 'node:fs';
import pixelmatch from 'pixelmatch';
import { PNG } from 'pngjs';

// Differences between two state dumps: every object and field the same,
// numbers within `tolerance` (float results of the same code on two
// compilers and libraries), everything else equal. At most `limit` listed.
export function dumpDifferences(a, b, tolerance = 0.001, limit = 20) {
  const found = [];
  const walk = (x, y, where) => {
    if (found.length >= limit) return;
    if (typeof x === 'number' && typeof y === 'number') {
      if (!(Math.abs(x - y) <= tolerance)) found.push(`${where}: ${x} != ${y}`);
    } else if (Array.isArray(x) && Array.isArray(y)) {
      if (x.length !== y.length) found.push(`${where}: ${x.length} != ${y.length} entries`);
      else x.forEach((item, i) => walk(item, y[i], `${where}[${i}]`));
    } else if (x && y && typeof x === 'object' && typeof y === 'object') {
      const keys = new Set([...Object.keys(x), ...Object.keys(y)]);
      for (const k of keys) {
        if (!(k in x) || !(k in y)) found.push(`${where}/${k}: only in the ${k in x ? 'first' : 'second'}`);
        else walk(x[k], y[k], `${where}/${k}`);
      }
    } else if (x !== y) {
      found.push(`${where}: ${JSON.stringify(x)} != ${JSON.stringify(y)}`);
    }
  };
  // Objects by path, so a difference names the object.
  const byPath = (dump) => Object.fromEntries(dump.objects.map((o) => [o.path, o]));
  walk({ ...a, objects: byPath(a) }, { ...b, objects: byPath(b) }, '');
  return found;
}

export function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// The share of pixels whose colour differs by more than `threshold`
// (pixelmatch's perceptual distance, 0..1), a picture of them, and the mean
// difference of a colour channel in levels of 255.
export function pictureDifference(a, b, threshold, diffFile) {
  if (a.width !== b.width || a.height !== b.height) {
    return { share: 1, reason: `sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}` };
  }
  const diff = new PNG({ width: a.width, height: a.height });
  const count = pixelmatch(a.data, b.data, diff.data, a.width, a.height, { threshold, includeAA: true });
  if (diffFile) fs.writeFileSync(diffFile, PNG.sync.write(diff));
  let levels = 0;
  for (let i = 0; i < a.data.length; ++i) if (i % 4 !== 3) levels += Math.abs(a.data[i] - b.data[i]);
  return { share: count / (a.width * a.height), count, meanLevels: levels / (a.width * a.height * 3) };
}

// A picture `factor` times smaller, each pixel the mean of a factor x factor
// block: a page drawn at the device's pixel ratio beside a native picture
// of its size in window units.
export function shrink(picture, factor) {
  if (factor === 1) return picture;
  const width = Math.floor(picture.width / factor);
  const height = Math.floor(picture.height / factor);
  const out = new PNG({ width, height });
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) {
      for (let c = 0; c < 4; ++c) {
        let sum = 0;
        for (let dy = 0; dy < factor; ++dy) {
          for (let dx = 0; dx < factor; ++dx) sum += picture.data[((y * factor + dy) * picture.width + x * factor + dx) * 4 + c];
        }
        out.data[(y * width + x) * 4 + c] = Math.round(sum / (factor * factor));
      }
    }
  }
  return out;
}
