// Headless Chromium driven through the DevTools protocol over node's own
// WebSocket: start it, open one page, send commands, wait for conditions.
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, existsSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// `extraArgs`: more of Chromium's flags (--ignore-certificate-errors for a
// self-signed certificate).
export async function launchChromium({ width = 390, height = 844, extraArgs = [] } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "quorvex-chromium-"));
  const args = [
    "--headless=new", "--remote-debugging-port=0", `--user-data-dir=${profile}`,
    // WebGL on the CPU: there is no GPU here.
    "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
    "--no-first-run", "--no-default-browser-check", "--disable-background-timer-throttling",
    `--window-size=${width},${height}`, ...extraArgs, "about:blank",
  ];
  // Chromium's sandbox cannot start as root; it stays on for anyone else.
  if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
  // A process group of its own, so closing it ends its helper processes too.
  const proc = spawn("chromium", args, { stdio: ["ignore", "ignore", "pipe"], detached: true });
  let stderr = "";
  proc.stderr.on("data", (d) => (stderr += d));
  const portFile = join(profile, "DevToolsActivePort");
  for (let i = 0; i < 200 && !existsSync(portFile); i++) await sleep(50);
  if (!existsSync(portFile)) throw new Error("chromium did not start: " + stderr.slice(-500));
  const port = readFileSync(portFile, "utf8").split("\n")[0];
  const list = await (await fetch(`http://127.0.0.1:${port}/json/list`)).json();
  const target = list.find((t) => t.type === "page");
  const page = new Target(new Connection(target.webSocketDebuggerUrl));
  page.targetId = target.id;
  await page.connection.opened;
  let browser = null;
  return {
    page,
    // Calls `started(target)` for every service worker the browser starts
    // from now on, before the worker runs a line (so before its first fetch).
    async watchServiceWorkers(started) {
      const version = await (await fetch(`http://127.0.0.1:${port}/json/version`)).json();
      browser = new Connection(version.webSocketDebuggerUrl);
      await browser.opened;
      const root = new Target(browser);
      root.on("Target.attachedToTarget", async ({ sessionId, targetInfo, waitingForDebugger }) => {
        const attached = new Target(browser, sessionId);
        if (targetInfo.type === "service_worker") await started(attached);
        if (waitingForDebugger) await attached.send("Runtime.runIfWaitingForDebugger");
      });
      await root.send("Target.setAutoAttach", { autoAttach: true, waitForDebuggerOnStart: true, flatten: true });
    },
    async close() {
      browser?.close();
      page.connection.close();
      const exited = new Promise((ok) => proc.once("exit", ok));
      process.kill(-proc.pid, "SIGTERM");
      await exited;
      await sleep(200);
      rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 100 });
    },
  };
}

// One WebSocket to Chromium, carrying the commands and events of its own
// target and of the sessions attached through it.
class Connection {
  constructor(url) {
    this.ws = new WebSocket(url);
    this.next = 1;
    this.waiting = new Map();
    this.targets = new Map();  // by session id; "" for the connection's own
    this.opened = new Promise((ok, fail) => {
      this.ws.onopen = ok;
      this.ws.onerror = () => fail(new Error("cannot reach chromium"));
    });
    this.ws.onmessage = (m) => {
      const msg = JSON.parse(m.data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { ok, fail } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        msg.error ? fail(new Error(msg.error.message)) : ok(msg.result);
      } else if (msg.method) {
        this.targets.get(msg.sessionId || "")?.event(msg.method, msg.params);
      }
    };
  }
  send(method, params, sessionId) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }));
    return new Promise((ok, fail) => this.waiting.set(id, { ok, fail }));
  }
  close() {
    this.ws.close();
  }
}

class Target {
  constructor(connection, sessionId = "") {
    this.connection = connection;
    this.sessionId = sessionId;
    this.console = [];
    this.listeners = new Map();
    connection.targets.set(sessionId, this);
  }
  event(method, params) {
    for (const listen of this.listeners.get(method) || []) listen(params);
    if (method === "Runtime.consoleAPICalled") {
      this.console.push(params.args.map((a) => a.value ?? a.description).join(" "));
    } else if (method === "Runtime.exceptionThrown") {
      this.console.push("exception: " + params.exceptionDetails.exception?.description);
    }
  }
  // Calls `listen` with the params of every event `method` from now on, until `off`.
  on(method, listen) {
    if (!this.listeners.has(method)) this.listeners.set(method, []);
    this.listeners.get(method).push(listen);
  }
  off(method, listen) {
    const all = this.listeners.get(method) || [];
    if (all.includes(listen)) all.splice(all.indexOf(listen), 1);
  }
  send(method, params = {}) {
    return this.connection.send(method, params, this.sessionId);
  }
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(r.exceptionDetails.exception?.description || expression);
    return r.result.value;
  }
  // Polls `expression` until it gives something truthy; throws after `ms`.
  async waitFor(expression, ms = 10000, what = expression) {
    const end = Date.now() + ms;
    for (;;) {
      const v = await this.eval(expression).catch(() => undefined);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}; console: ${this.console.slice(-5).join(" | ")}`);
      await sleep(50);
    }
  }
  close() {
    this.connection.close();
  }
}
