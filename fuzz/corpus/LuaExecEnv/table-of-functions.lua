function on_start(p) return p end
local function helper() end
trigger = {
  {id=0x00000010, func=on_start, param=3, comment="start"},
  {id=0x00000011, func=helper},
  {func=function() end},
}
