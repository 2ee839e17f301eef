local s
for i = 1, 150 do s = string.rep('x', 60000000) end
