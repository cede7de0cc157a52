// The page's benchmarks in headless chromium (run by scripts/bench-web, which passes the
// page's address and the settings in the environment): the frames of a bot race on the first
// stage on each viewport and renderer, the time from loading the page to Home's first frame,
// and the page's download size, raw and compressed. Prints one JSON object on its last line.
import { createRequire } from "node:module";
import { readdirSync, readFileSync, statSync } from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

const pageUrl = process.env.HD_PAGE_URL;
const pageDir = process.env.HD_PAGE_DIR;
const raceSeconds = Number(process.env.HD_RACE_SECONDS || 30);
const { chromium } = createRequire(import.meta.url)(process.env.HD_PLAYWRIGHT);

export const viewports = {
  "1280x720": { viewport: { width: 1280, height: 720 } },
  "844x390@3": { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
};

// Each frame's milliseconds of a bot race in the page, on renderer "sdl" (WebGL) or "software".
async function raceFrames(browser, device, renderer) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  const frames = new Promise((resolve) => page.on("console", (m) => {
    if (m.text().startsWith("HILLDASH-FRAMES")) resolve(m.text().split(" ").slice(1).map(Number));
  }));
  await page.goto(`${pageUrl}index.html?bot&scene=Level0&until=${raceSeconds}&frame-times=console&renderer=${renderer}`);
  const ms = await Promise.race([frames, new Promise((_, reject) =>
    setTimeout(() => reject(new Error("the race did not end")), (raceSeconds + 120) * 1000))]);
  await context.close();
  return ms;
}

// Milliseconds from the page's navigation to Home's first frame (its start button live).
async function loadToHome(browser) {
  const context = await browser.newContext(viewports["1280x720"]);
  const page = await context.newPage();
  await page.goto(pageUrl + "index.html");
  await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun &&
    Module.elementCenter("BtnStart"), null, { timeout: 60000, polling: "raf" });
  const ms = await page.evaluate(() => performance.now());
  await context.close();
  return ms;
}

function downloadSize() {
  let raw = 0, gzip = 0, brotli = 0;
  for (const name of readdirSync(pageDir)) {
    const file = path.join(pageDir, name);
    if (!statSync(file).isFile()) continue;
    const bytes = readFileSync(file);
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, { level: 9 }).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  return { raw, gzip, brotli };
}

const browser = await chromium.launch({ executablePath: process.env.HD_CHROMIUM, args: ["--no-sandbox"] });
const result = { frames: {}, loadMs: [], size: downloadSize() };
for (const [name, device] of Object.entries(viewports)) {
  for (const renderer of ["sdl", "software"]) {
    console.error(`page-bench: ${name} ${renderer}`);
    result.frames[`${name} ${renderer}`] = await raceFrames(browser, device, renderer);
  }
}
for (let i = 0; i < 3; ++i) result.loadMs.push(await loadToHome(browser));
await browser.close();
console.log(JSON.stringify(result));
