-- Paces each connection to one request every PACE_MS milliseconds, so a run
-- offers a chosen rate (connections * 1000 / PACE_MS) instead of flooding.
local pace = tonumber(os.getenv("PACE_MS") or "1")
function delay()
  return pace
end
