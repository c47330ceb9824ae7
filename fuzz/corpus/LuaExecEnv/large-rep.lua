s = string.rep("x", 4 * 1024 * 1024)
t = {s, s .. s}
