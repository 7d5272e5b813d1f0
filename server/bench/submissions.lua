-- Score submissions in the game's exact form, each from a name of its own
-- (letters and a digit for the wrk thread, then a counter) and a changing
-- score, so every one is stored and many raise a best. wrk reports any reply
-- but 2xx, and run-bench.sh fails on one.
local code = os.getenv("QUORVEX_ACCESS_CODE")
-- A digit of each wrk's own when several send at once, so their names differ.
local client = os.getenv("QUORVEX_BENCH_CLIENT") or ""
local fruits = {"Apple", "Lemon", "SBerry", "Pear", "Peach", "Orange", "WMelon"}
local threads = 0
prefix = "A"  -- set per thread by setup
local n = 0

setup = function(thread)
  thread:set("prefix", string.char(65 + threads % 26) .. tostring(math.floor(threads / 26)))
  threads = threads + 1
end

request = function()
  n = n + 1
  local path = "/Quorvex/Quorvex_sendscore.php?game1&score=" .. (n % 99999998 + 1) .. "&code=" .. code ..
               "&name=" .. prefix .. client .. (n % 1000000) .. "&game=" .. fruits[n % 7 + 1]
  return wrk.format("POST", path, {["Content-Length"] = "0"})
end
