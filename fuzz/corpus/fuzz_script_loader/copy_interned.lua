local s = string.rep('x', 5000000) for i = 1, 50000 do local y = s .. 'a' end
