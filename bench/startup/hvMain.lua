-- The start-up benchmark's main script: its first line tells the benchmark the scripts are running.
local fifo = io.open(os.getenv("HALVORA_BENCH_FIFO") or "", "w")
if fifo then
    fifo:write("started\n")
    fifo:close()
end
