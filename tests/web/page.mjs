// What the browser tests share: the page served on 127.0.0.1, headless Chromium, the canvas as pixels,
// taps in canvas points, and the desktop build's runs to compare with.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromium } from 'playwright-core';

export const pageDir = process.env.MATGO_WEB_PAGE;
export const desktopBin = process.env.MATGO_DESKTOP_BIN;
export const WIDTH = 720;
export const HEIGHT = 1280;

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// A static server for the page folder, on a free port of 127.0.0.1.
export async function servePage() {
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.replace(/\/$/, '/index.html');
    const file = path.join(pageDir, path.normalize(name));
    if (!file.startsWith(pageDir)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(bytes);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Debian's Chromium, headless. Without --enable-unsafe-swiftshader it gives no WebGL at all, and the
// page would fall back to the software renderer (or show nothing).
export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.MATGO_CHROMIUM || '/usr/bin/chromium',
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist'],
  });
}

// A phone-shaped page whose canvas is exactly the design size, so one page pixel is one canvas point.
export async function openGame(browser, server, query = '') {
  const context = await browser.newContext({ viewport: { width: WIDTH, height: HEIGHT }, hasTouch: true });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const started = Date.now();
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.matgoFirstFrame, null, { timeout: 120000 });
  return { context, page, errors, firstFrameMs: Date.now() - started };
}

export async function reload(game) {
  await game.page.evaluate(() => { window.matgoFirstFrame = undefined; });
  await game.page.reload();
  await game.page.waitForFunction(() => window.matgoFirstFrame, null, { timeout: 120000 });
}

// Canvas points have their origin at the bottom left, as in the desktop's scripts.
function pagePoint(x, y) {
  return [x, HEIGHT - y];
}

// A click, then the pointer moves to the top left corner (where nothing takes touches), so that it
// leaves no hover behind: a tap of the desktop's scripts has none either.
export async function click(page, x, y) {
  await page.mouse.click(...pagePoint(x, y));
  await page.mouse.move(1, 1);
}

export async function touch(page, x, y) {
  await page.touchscreen.tap(...pagePoint(x, y));
}

// PNG to RGBA rows (8-bit truecolour with or without alpha, not interlaced: what Chromium and the
// desktop build write).
export function decodePng(bytes) {
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const [depth, colour, , , interlace] = body.subarray(8, 13);
      channels = { 2: 3, 6: 4 }[colour];
      if (depth !== 8 || !channels || interlace) throw new Error(`unsupported PNG: depth ${depth}, colour ${colour}`);
    } else if (type === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? rows[y * stride + i - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const c = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predictor = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let i = 0; i < width * height; i++) rgba.set(rows.subarray(i * channels, i * channels + 3), i * 4);
  return { width, height, rgba };
}

// What the page shows of the canvas, as the player sees it.
export async function capture(page) {
  const box = await page.locator('#canvas').boundingBox();
  return decodePng(await page.screenshot({ clip: box }));
}

export function pixel(image, x, y) {
  const i = (y * image.width + x) * 4;
  return [image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]];
}

// Share of the pixels in a rectangle (page rows, top down) whose colour is within `range` of `rgb`.
export function shareNear(image, rect, rgb, range = 24) {
  let near = 0, count = 0;
  for (let y = rect.y; y < rect.y + rect.height; y++) {
    for (let x = rect.x; x < rect.x + rect.width; x++) {
      const p = pixel(image, x, y);
      count++;
      if (p.every((v, k) => Math.abs(v - rgb[k]) <= range)) near++;
    }
  }
  return near / count;
}

// Mean absolute difference per channel (0 to 255), and the share of pixels that differ by more than
// `loud` in some channel.
export function difference(a, b, loud = 48) {
  if (a.width !== b.width || a.height !== b.height) return { mean: 255, loudShare: 1 };
  let sum = 0, loudCount = 0;
  for (let i = 0; i < a.rgba.length; i += 4) {
    let worst = 0;
    for (let k = 0; k < 3; k++) {
      const d = Math.abs(a.rgba[i + k] - b.rgba[i + k]);
      sum += d;
      worst = Math.max(worst, d);
    }
    if (worst > loud) loudCount++;
  }
  const pixels = a.rgba.length / 4;
  return { mean: sum / (pixels * 3), loudShare: loudCount / pixels };
}

// Looks at the canvas as often as it can until `accept` takes what it shows: for a screen that may
// stand only briefly (auto-play moves on from its result by itself).
export async function appears(page, accept, { timeoutMs = 120000 } = {}) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const now = await capture(page);
    if (accept(now)) return now;
    if (Date.now() > deadline) throw new Error('the expected screen did not appear');
  }
}

// Waits until the canvas stops changing (two looks in a row nearly alike) and `accept` takes it.
export async function settled(page, accept = () => true, { timeoutMs = 120000, intervalMs = 500 } = {}) {
  const deadline = Date.now() + timeoutMs;
  let previous = await capture(page);
  for (;;) {
    await page.waitForTimeout(intervalMs);
    const now = await capture(page);
    if (difference(previous, now).loudShare < 0.002 && accept(now)) return now;
    if (Date.now() > deadline) {
      if (process.env.MATGO_WEB_SHOTS) savePng(now, path.join(process.env.MATGO_WEB_SHOTS, 'unsettled.png'));
      throw new Error('the canvas did not settle on the expected screen');
    }
    previous = now;
  }
}

// The desktop build, headless, with the same seed and a script; the screenshots it wrote, decoded.
export function desktopRun(seed, script, shots) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'matgo-web-'));
  const lines = script.map((line) => line.replace(/^screenshot (\w+)$/, (_, name) => `screenshot ${dir}/${name}.png`));
  fs.writeFileSync(path.join(dir, 'script.txt'), lines.join('\n') + '\n');
  execFileSync(desktopBin, ['--headless', '--seed', String(seed), '--data-dir', path.join(dir, 'data'),
    '--script', path.join(dir, 'script.txt')], { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  const images = Object.fromEntries(shots.map((name) => [name, decodePng(fs.readFileSync(path.join(dir, `${name}.png`)))]));
  fs.rmSync(dir, { recursive: true, force: true });
  return images;
}

// The player's record as the game stored it in the page: data.dat is copied out of the page's
// files (IndexedDB underneath) and read by the desktop build's --record.
export async function storedRecord(page) {
  const bytes = await page.evaluate(() => {
    const file = '/home/web_user/.local/share/matgo/data.dat';
    return Module.FS.analyzePath(file).exists ? Array.from(Module.FS.readFile(file)) : null;
  });
  if (!bytes) return null;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'matgo-web-record-'));
  fs.writeFileSync(path.join(dir, 'data.dat'), Buffer.from(bytes));
  const out = execFileSync(desktopBin, ['--record', '--data-dir', dir], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true, force: true });
  return JSON.parse(out);
}

export function savePng(image, file) {
  // For a person who wants to look: a minimal PNG of the RGBA rows.
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (buf) => {
    let c = 0xffffffff;
    for (const byte of buf) c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, body) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(body.length, 0);
    head.write(type, 4, 'latin1');
    const tail = Buffer.alloc(4);
    tail.writeUInt32BE(crc(Buffer.concat([head.subarray(4), body])), 0);
    return Buffer.concat([head, body, tail]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(image.width, 0);
  header.writeUInt32BE(image.height, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const stride = image.width * 4;
  const raw = Buffer.alloc((stride + 1) * image.height);
  for (let y = 0; y < image.height; y++) image.rgba.copy(raw, y * (stride + 1) + 1, y * stride, (y + 1) * stride);
  fs.writeFileSync(file, Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0))]));
}
