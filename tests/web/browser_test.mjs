// The page in a real browser: headless Chromium (SwiftShader's WebGL) opens the web build served on
// 127.0.0.1, signs in on the stage select, starts stage 1, fires on the water and checks that coins
// went and a net opened, then reloads and checks that the coins were kept. It measures the load time
// to the first frame and the frames per second of stage 1, and saves screenshots into ARTIFACTS.
// Usage: node browser_test.mjs BUILD_WEB_DIR ARTIFACTS_DIR
import { spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const [webDir, artifacts] = process.argv.slice(2);
if (!webDir || !artifacts) {
  console.error('usage: node browser_test.mjs BUILD_WEB_DIR ARTIFACTS_DIR');
  process.exit(2);
}
mkdirSync(artifacts, { recursive: true });

let passed = 0;
let failed = 0;
function check(condition, what) {
  if (condition) passed++;
  else failed++;
  console.log(`${condition ? 'ok' : 'FAILED'}: ${what}`);
}

// python3's server on a free port; its first line names the port.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
                         { stdio: ['ignore', 'pipe', 'ignore'] });
    server.on('error', reject);
    server.stdout.on('data', (chunk) => {
      const port = /port (\d+)/.exec(chunk.toString());
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/index.html` });
    });
  });
}

const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._pelavo_debug_state())));
const waitForState = (page, test, what, timeout = 60000) =>
  page.waitForFunction(`(() => { try { const s = JSON.parse(UTF8ToString(Module._pelavo_debug_state()));
                          return (${test})(s); } catch (e) { return false; } })()`,
                       { timeout, polling: 50 }).catch(() => { throw new Error(`timed out waiting for ${what}`); });

// The mean brightness (0 to 255) of a screenshot, measured by the page itself on a 2-D canvas.
async function brightness(page, file) {
  const shot = Buffer.from(await page.screenshot());
  writeFileSync(file, shot);
  const png = shot.toString('base64');
  return page.evaluate(async (data) => {
    const image = new Image();
    image.src = `data:image/png;base64,${data}`;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let sum = 0;
    for (let i = 0; i < pixels.length; i += 4) sum += (pixels[i] + pixels[i + 1] + pixels[i + 2]) / 3;
    return sum / (pixels.length / 4);
  }, png);
}

async function click(page, point) {
  await page.mouse.click(point[0], point[1]);
}

const { server, url } = await serve(webDir);
const profile = mkdtempSync(path.join(tmpdir(), 'pelavo-chromium-'));
const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
  headless: true,
  userDataDir: profile,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
         '--autoplay-policy=user-gesture-required'],
  defaultViewport: { width: 1136, height: 640, deviceScaleFactor: 1 },
});
try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.log(`page: ${m.text()}`); });
  await page.goto(url);
  await waitForState(page, 's => s.frames > 0', 'the first frame');
  const firstFrameMs = await page.evaluate(() => performance.now());
  console.log(`load time to the first frame: ${firstFrameMs.toFixed(0)} ms`);

  await waitForState(page, 's => s.screen === "start" && s.signToday', 'the stage select and its sign-in');
  check((await state(page)).music === true, 'the stage select asks for its music');
  await new Promise((r) => setTimeout(r, 1500));  // the sign-in's entrance
  await page.screenshot({ path: path.join(artifacts, 'browser-start.png') });
  await click(page, (await state(page)).signToday);
  await waitForState(page, 's => !s.signToday', 'the sign-in to close');
  check(await page.evaluate(() => Module.kelpAudio.ctx.state) === 'running', 'the first click starts the sound');

  // The wheel answers once the sign-in's reward has flown; until then a press is let go.
  for (let tries = 0; (await state(page)).screen !== 'fishing'; tries++) {
    if (tries === 10) throw new Error('the wheel does not start stage 1');
    await click(page, (await state(page)).wheel);
    await waitForState(page, 's => s.screen === "fishing"', 'stage 1', 3000).catch(() => {});
  }
  await new Promise((r) => setTimeout(r, 2000));  // the cross-fade into the stage
  const before = await state(page);
  const framesBefore = before.frames;
  const started = Date.now();
  // A bullet flies on until it meets a fish: shoot at the fish nearest the middle until one does.
  await click(page, before.water);
  for (let shots = 1; (await state(page)).nets === 0; shots++) {
    if (shots === 40) throw new Error('40 shots at fish opened no net');
    const target = (await state(page)).fish || before.water;
    await click(page, target);
    await waitForState(page, 's => s.nets > 0', 'a net', 400).catch(() => {});
  }
  const after = await state(page);
  check(after.coins < before.coins, `a shot costs coins (${before.coins} -> ${after.coins})`);
  check(after.nets > 0, 'a net opened');
  await page.screenshot({ path: path.join(artifacts, 'browser-stage1.png') });
  await new Promise((r) => setTimeout(r, 3000));
  const fps = ((await state(page)).frames - framesBefore) / ((Date.now() - started) / 1000);
  console.log(`stage 1 frames per second (SwiftShader): ${fps.toFixed(1)}`);

  // A lost WebGL context stops the drawing; once restored, everything on the GPU is rebuilt.
  await page.evaluate(() => {
    const lose = Module.canvas.getContext('webgl').getExtension('WEBGL_lose_context');
    window.restoreGpu = () => lose.restoreContext();
    lose.loseContext();
  });
  await new Promise((r) => setTimeout(r, 300));
  const lostAt = (await state(page)).frames;
  await new Promise((r) => setTimeout(r, 300));
  check((await state(page)).frames === lostAt, 'nothing is drawn without a WebGL context');
  await page.evaluate(() => window.restoreGpu());
  await waitForState(page, `s => s.frames > ${lostAt + 30}`, 'drawing after the context came back', 10000);
  const restored = await brightness(page, path.join(artifacts, 'browser-restored.png'));
  check(restored > 40, `the picture is back after the context was restored (brightness ${restored.toFixed(0)})`);

  // Hiding the tab is a save point; the save then reaches IndexedDB.
  const saves = (await state(page)).saves;
  await page.evaluate(() => Module._pelavo_debug_visibility(0));
  await waitForState(page, `s => s.saves > ${saves}`, 'the save to reach IndexedDB', 10000);
  const kept = (await state(page)).coins;
  await page.reload();
  await waitForState(page, 's => s.frames > 0', 'the first frame after the reload');
  const reloaded = await state(page);
  check(reloaded.coins === kept, `the coins survive a reload (${kept} -> ${reloaded.coins})`);

  // A damaged save is set aside under a name of its own and the game starts from the one before it.
  await page.evaluate(() => new Promise((resolve, reject) => {
    FS.writeFile('/persistent/settings.kv', 'not a store');
    FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
  }));
  await page.reload();
  await waitForState(page, 's => s.screen === "start"', 'the stage select after a damaged save');
  const files = await page.evaluate(() => FS.readdir('/persistent'));
  check(files.includes('settings.kv.damaged-1'), `the damaged save is set aside (${files.join(' ')})`);
  check((await state(page)).coins > 0, 'the game starts on the previous save');
  check(errors.length === 0, `no script errors${errors.length ? ': ' + errors.join('; ') : ''}`);
} catch (e) {
  console.log(`FAILED: ${e.message}`);
  failed++;
  const pages = await browser.pages();
  if (pages.length) await pages[pages.length - 1].screenshot({ path: path.join(artifacts, 'browser-failure.png') });
  if (pages.length) console.log(`state: ${JSON.stringify(await state(pages[pages.length - 1]).catch(() => null))}`);
} finally {
  await browser.close();
  server.kill();
  rmSync(profile, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
