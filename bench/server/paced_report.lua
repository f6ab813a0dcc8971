-- post_report.lua at a chosen pace (see paced.lua).
dofile(os.getenv("BENCH_DIR") .. "/post_report.lua")
local pace = tonumber(os.getenv("PACE_MS") or "1")
function delay()
  return pace
end
