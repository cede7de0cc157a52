// What the browser tests share: named checks with a closing count, and running the game's page
// to its end in a real browser tab (its console lines, its exit code, files of its file system).
import { createRequire } from "node:module";

/// playwright-core, from the cache scripts/test-web installs it in.
export const { chromium } = createRequire(import.meta.url)(process.env.HD_PLAYWRIGHT);

const results = [];

/// Runs one named check; a failure is reported with its stack and the run goes on.
export async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e && e.stack ? e.stack : e}`);
  }
}

export function assert(condition, message) {
  if (!condition) throw new Error(message);
}

/// Prints the closing count and ends the process: 0 when every check passed.
export function finish() {
  const passed = results.filter((r) => r.ok).length;
  console.log(`${passed} passed, ${results.length - passed} failed`);
  process.exit(passed === results.length ? 0 : 1);
}

/// Opens address in page and waits until the game ends (its HILLDASH-EXIT line); returns its
/// exit code, its console lines, the console errors and page errors, and the bytes of the named
/// files of its file system (null for one that is missing), read after the end.
export async function playToEnd(page, address, { timeoutMs = 120000, files = [] } = {}) {
  const lines = [];
  const errors = [];
  let ended;
  const exited = new Promise((resolve) => (ended = resolve));
  const onConsole = (m) => {
    lines.push(m.text());
    if (m.type() === "error") errors.push(m.text());
    if (m.text().startsWith("HILLDASH-EXIT ")) ended(Number(m.text().slice(14)));
  };
  const onError = (e) => errors.push(String(e));
  page.on("console", onConsole);
  page.on("pageerror", onError);
  try {
    await page.goto(address);
    let timer;
    const code = await Promise.race([
      exited,
      new Promise((_, reject) => {
        timer = setTimeout(() => reject(new Error("the page's game did not end:\n" +
          lines.join("\n"))), timeoutMs);
      }),
    ]).finally(() => clearTimeout(timer));
    const read = await page.evaluate((names) => names.map((name) => {
      try { return Array.from(FS.readFile(name)); } catch (e) { return null; }
    }), files);
    return { code, lines, errors, files: read };
  } finally {
    page.off("console", onConsole);
    page.off("pageerror", onError);
  }
}

/// The state a run printed with state-out=console.
export function stateOf(lines) {
  const line = lines.find((l) => l.startsWith("HILLDASH-STATE "));
  assert(line, "the page printed no HILLDASH-STATE line:\n" + lines.join("\n"));
  return JSON.parse(line.slice("HILLDASH-STATE ".length));
}
