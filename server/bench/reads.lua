-- The leaderboard screen's three reads, in turn, on keep-alive connections.
local paths = {"/Quorvex//Quorvex_Names.php", "/Quorvex//Quorvex_Character.php", "/Quorvex//Quorvex_Scores.php"}
local i = 0
request = function()
  i = i % #paths + 1
  return wrk.format("GET", paths[i])
end
