// The real score server, serving the built page beside its API on a loopback
// port the system picks, with its scores in a fresh SQLite file that goes
// away with it. The access code is the one the page's settings send.
//   QUORVEX_SERVER: the quorvex-server binary; QUORVEX_SETTINGS: the game's settings.ini
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The access_code= line of the game's settings file.
export function accessCode(settingsPath = process.env.QUORVEX_SETTINGS) {
  const line = readFileSync(settingsPath, "utf8").split("\n").find((l) => /^access_code\s*=/.test(l));
  if (!line) throw new Error(`no access_code in ${settingsPath}`);
  return line.split("=")[1].trim();
}

export async function startScoreServer(site, binary = process.env.QUORVEX_SERVER) {
  if (!binary) throw new Error("QUORVEX_SERVER names the quorvex-server binary");
  const data = mkdtempSync(join(tmpdir(), "quorvex-scores-"));
  const proc = spawn(binary, ["--web", site, "--port", "0", "--database", join(data, "scores.sqlite")], {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, QUORVEX_ACCESS_CODE: accessCode() },
  });
  let log = "";
  const port = await new Promise((ok, fail) => {
    proc.stderr.on("data", (d) => {
      log += d;
      const m = /listening on \S+ port (\d+)/.exec(log);
      if (m) ok(Number(m[1]));
    });
    proc.once("exit", (code) => fail(new Error(`quorvex-server exited with ${code}: ${log.slice(-500)}`)));
  });
  return {
    origin: `http://127.0.0.1:${port}`,
    // The scores' SQLite file, for a verifier to work on.
    database: join(data, "scores.sqlite"),
    // Every line the server logged so far (one a request).
    log: () => log,
    async stop() {
      const exited = new Promise((ok) => proc.once("exit", ok));
      proc.kill("SIGTERM");
      await exited;
      rmSync(data, { recursive: true, force: true });
    },
  };
}
