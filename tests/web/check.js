// Plays the web build in headless Chromium: the page must be isolated (threads), raise no page
// error, answer taps with a pour, play a level by itself and, after a reload, open the next level.
//   node tests/web/check.js build/web [folder for screenshots]
'use strict';
const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const site = process.argv[2] || 'build/web';
const shots = process.argv[3] || '';
const root = path.resolve(__dirname, '..', '..');
const width = 540;  // half the game's 1080 x 1920 screen: a logical point is half a pixel
const height = 960;

function fail(message) {
  throw new Error(message);
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (error) {
      // not this one
    }
  }
  fail('no Chromium on PATH (apt-get install chromium)');
}

function startServer() {
  const server = spawn('python3', [path.join(root, 'scripts', 'web-server.py'), site, '0'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  return new Promise((resolve, reject) => {
    server.stdout.on('data', (chunk) => {
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(chunk.toString());
      if (found) {
        resolve({ server, address: found[0] });
      }
    });
    server.on('exit', (code) => reject(new Error(`the web server ended (${code})`)));
  });
}

// Console lines and page errors of one page, with a wait for a line.
function watch(page, log) {
  const lines = [];
  const errors = [];
  page.on('console', (message) => {
    const text = message.text();
    lines.push(text);
    log.push(text);
  });
  page.on('pageerror', (error) => errors.push(error.stack || error.message || String(error)));
  return {
    lines,
    errors,
    async waitFor(pattern, seconds, what) {
      const end = Date.now() + seconds * 1000;
      while (Date.now() < end) {
        if (errors.length > 0) {
          fail(`page error while waiting for ${what}: ${errors[0]}`);
        }
        const found = lines.find((line) => pattern.test(line));
        if (found) {
          return found;
        }
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      fail(`no ${what} within ${seconds} s (last lines: ${lines.slice(-5).join(' | ')})`);
    },
  };
}

// A tap at a point of the game's logical screen, by mouse or by touch.
async function tap(page, x, y, by = 'mouse') {
  if (by === 'touch') {
    await page.touchscreen.tap(x * width / 1080, y * height / 1920);
  } else {
    await page.mouse.click(x * width / 1080, y * height / 1920);
  }
}

async function shoot(page, name) {
  if (shots) {
    fs.mkdirSync(shots, { recursive: true });
    await page.screenshot({ path: path.join(shots, name) });
  }
}

async function main() {
  const { server, address } = await startServer();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'brindlemoor-chromium-'));
  const args = [
    '--headless=new', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--disable-quic',
    '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`,
  ];
  if (process.getuid && process.getuid() === 0) {
    args.push('--no-sandbox');  // Chromium's sandbox refuses to run as root
  }
  const browser = await puppeteer.launch({
    executablePath: findChromium(), args, userDataDir: profile, headless: true,
    defaultViewport: { width, height, hasTouch: true },
  });
  const log = [];
  try {
    const save = `check-${process.pid}`;
    const page = await browser.newPage();
    let game = watch(page, log);
    await page.goto(`${address}?data=${save}&verbose`);
    if (!(await page.evaluate(() => self.crossOriginIsolated))) {
      fail('the page is not cross-origin isolated (the server\'s COOP/COEP headers)');
    }
    await game.waitFor(/ScreenMain\.OnViewMain showing=True/, 120, 'main screen');
    await new Promise((resolve) => setTimeout(resolve, 1500));  // the main screen's opening motions
    await tap(page, 740, 1220);  // Deny, on the consent dialog of a first start
    await new Promise((resolve) => setTimeout(resolve, 1000));
    await tap(page, 540, 1380);  // Play
    await game.waitFor(/Open Level:1/, 30, 'level 1');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await shoot(page, 'level-1.png');
    // Level 1: the yellow on top of the right bottle of the top row onto the yellow on its left,
    // lifted by a click and poured by a touch.
    await tap(page, 696, 600);
    await new Promise((resolve) => setTimeout(resolve, 400));
    await tap(page, 380, 600, 'touch');
    await game.waitFor(/Receive-\d+-\d+/, 20, 'a pour after two taps');
    await new Promise((resolve) => setTimeout(resolve, 300));
    await shoot(page, 'pour.png');

    // The rest of the level by itself, stored; a reload then opens level 2.
    await page.goto(`${address}?data=${save}&verbose&autoplay=1`);
    game = watch(page, log);
    await game.waitFor(/autoplay: 1 levels completed/, 180, '"autoplay: 1 levels completed"');
    await shoot(page, 'completed.png');
    await game.waitFor(/data folder is stored/, 30, 'the data folder stored');
    await page.goto(`${address}?data=${save}&verbose`);
    game = watch(page, log);
    await game.waitFor(/ScreenMain\.OnViewMain showing=True/, 120, 'main screen after the reload');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await tap(page, 540, 1380);
    await game.waitFor(/Open Level:2/, 30, 'level 2 after the reload');
    await new Promise((resolve) => setTimeout(resolve, 1500));
    await shoot(page, 'next-level.png');

    // A second tab on the same save is refused.
    const second = await browser.newPage();
    const other = watch(second, log);
    await second.goto(`${address}?data=${save}&verbose`);
    await other.waitFor(/is in use by another tab/, 30, 'the second tab refused');
    console.log('web check: passed');
  } catch (error) {
    console.error(`web check: FAILED: ${error.message}`);
    console.error(log.slice(-30).join('\n'));
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web check: FAILED: ${error.stack || error}`);
  process.exit(1);
});
