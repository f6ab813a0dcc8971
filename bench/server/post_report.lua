-- Posts play reports, each from its own device so that no per-device limit
-- applies, as the game does: a url-encoded form with the JSON row in "row".
local counter = 0
local thread_id = 0

function setup(thread)
  thread:set("thread_id", counter)
  counter = counter + 1
end

local n = 0
request = function()
  n = n + 1
  local row = string.format(
    '{"device_id":"bench-%d-%d","classify":3,"country":"dk","platform":"android","level":%d,"try":7,"word_order":"ABE,BAE"}',
    thread_id, n, n % 500)
  local body = "row=" .. row:gsub("[^%w%-_%.~]", function(c) return string.format("%%%02X", string.byte(c)) end)
  return wrk.format("POST", "/wordgame/gamelog",
    {["Content-Type"] = "application/x-www-form-urlencoded"}, body)
end
