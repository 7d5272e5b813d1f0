// The real score server, serving the built page beside its API on a loopback
// port the system picks, with its scores in a fresh SQLite file that goes
// away with it. The access code is the one the page's settings send. With
// `tls` it speaks HTTPS over a self-signed certificate that the openssl
// program makes for 127.0.0.1.
//   QUORVEX_SERVER: the quorvex-server binary; QUORVEX_SETTINGS: the game's settings.ini
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The access_code= line of the game's settings file.
export function accessCode(settingsPath = process.env.QUORVEX_SETTINGS) {
  const line = readFileSync(settingsPath, "utf8").split("\n").find((l) => /^access_code\s*=/.test(l));
  if (!line) throw new Error(`no access_code in ${settingsPath}`);
  return line.split("=")[1].trim();
}

export async function startScoreServer(site, { binary = process.env.QUORVEX_SERVER, tls = false, port = 0 } = {}) {
  if (!binary) throw new Error("QUORVEX_SERVER names the quorvex-server binary");
  const data = mkdtempSync(join(tmpdir(), "quorvex-scores-"));
  const args = ["--web", site, "--port", String(port), "--database", join(data, "scores.sqlite")];
  if (tls) {
    const cert = join(data, "server.crt"), key = join(data, "server.key");
    execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
      "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
      "-keyout", key, "-out", cert], { stdio: "ignore" });
    args.push("--tls-cert", cert, "--tls-key", key);
  }
  const proc = spawn(binary, args, {
    stdio: ["ignore", "ignore", "pipe"],
    env: { ...process.env, QUORVEX_ACCESS_CODE: accessCode() },
  });
  let log = "";
  const listening = await new Promise((ok, fail) => {
    proc.stderr.on("data", (d) => {
      log += d;
      const m = /listening on \S+ port (\d+)/.exec(log);
      if (m) ok(Number(m[1]));
    });
    proc.once("exit", (code) => fail(new Error(`quorvex-server exited with ${code}: ${log.slice(-500)}`)));
  });
  return {
    origin: `${tls ? "https" : "http"}://127.0.0.1:${listening}`,
    port: listening,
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
