--[[
debugger: a small remote debugger for the scripts, on LuaSocket.

    local debugger = require("debugger")
    debugger.start("127.0.0.1", 8172)  -- connects to the controller; the next line run pauses
    ...
    debugger.stop()                    -- hooks off, connection closed (also what DETACH does)

The controller (an IDE, a test) listens; the script connects to it, so the game opens no port. The two speak
text lines ending in "\n" (a "\r" before it is dropped). The script speaks only while it is paused, and while
it is paused it waits for the controller, but not for ever: a controller that goes away, sends no command for
30 minutes (start's third argument, in seconds, changes that), sends a line longer than 64 KiB or does not take
what the script sends within 5 s detaches the debugger, a line on stderr says why, and the script runs on.

Script to controller:
    PAUSED <reason> <line> <file>   stopped; reason is "start", "breakpoint" or "step"; file is the chunk's
                                    name (its path without the leading "@")
    OK [text]                       the command worked; text is its answer
    OK <n>                          (STACK, LOCALS) followed by n lines of data
    ERR <message>                   the command failed; still paused

Controller to script, while paused:
    SETB <line> <file>    a breakpoint; file matches a chunk's name in whole or as its last path components
                          ("lib/a.lua" matches "/game/src/lib/a.lua"); "\" counts as "/"
    DELB <line> <file>    removes that breakpoint
    STACK                 one line per frame: "<frame> <line> <kind> <name> <file>"; frame 1 is the paused
                          function, 2 its caller, and so on
    LOCALS <frame>        one line per variable: "<name> <value>", the frame's locals in order, then its
                          upvalues
    EVAL <frame> <expr>   "OK <values>": the expression seen from the frame (its locals, then its upvalues,
                          then the globals), its values separated by ", "
    STEP                  resume; pause at the next line run anywhere
    OVER                  resume; pause at the next line of this function or of a caller
    OUT                   resume; pause at the next line once this function has returned
    RUN                   resume until a breakpoint
    DETACH                "OK", then as debugger.stop()

Values are written as tostring gives them, strings in double quotes with backslash escapes (\n, \r, \", \\,
\ddd), cut after 1024 bytes with "...", so a value never spans lines. Frames are counted in the running
coroutine; coroutines made after start are traced too.
]]

local socket = require("socket")

local M = {}

local OWN_SOURCE = debug.getinfo(1, "S").source
local MAX_TEXT = 1024
local CONNECT_SECONDS = 5
-- A paused script waits this long for the controller's next command, as long as a person at a breakpoint
-- plausibly thinks; a controller gone quiet then no longer holds the game.
local COMMAND_WAIT_SECONDS = 30 * 60
-- Longest command line (an EVAL expression is far shorter): a controller cannot grow the game's memory.
local MAX_LINE = 64 * 1024
-- A controller that takes nothing the script sends for this long is gone.
local SEND_SECONDS = 5
-- Bytes taken from the socket per read while a line is put together.
local READ_BLOCK = 4096

local conn                    -- the controller, while attached
local pending = ""            -- bytes received after the last whole line
local commandWait = COMMAND_WAIT_SECONDS
local breakpoints = {}        -- [line] = { [file] = true }
local stepMode = nil          -- nil (run to a breakpoint), "step", "over" or "out"
local stepDepth = 0
local stepReason = "step"
local rawCreate, rawWrap      -- the coroutine functions replaced while attached
local hook

local function escape(text)
    text = text:gsub('[%c"\\]', function(c)
        if c == "\n" then return "\\n" end
        if c == "\r" then return "\\r" end
        if c == '"' or c == "\\" then return "\\" .. c end
        return string.format("\\%03d", c:byte())
    end)
    return text
end

local function clip(text)
    if #text > MAX_TEXT then return text:sub(1, MAX_TEXT) .. "..." end
    return text
end

local function repr(value)
    if type(value) == "string" then return '"' .. escape(clip(value)) .. '"' end
    local ok, text = pcall(tostring, value)
    if not ok or type(text) ~= "string" then text = "<" .. type(value) .. ">" end
    return escape(clip(text))
end

local function chunkName(info)
    local source = info.source or "?"
    if source:sub(1, 1) == "@" then return (source:sub(2):gsub("\\", "/")) end
    return info.short_src or "?"
end

local function fileMatches(name, file)
    if name == file then return true end
    local n = #file
    return #name > n and name:sub(-n) == file and name:sub(-n - 1, -n - 1) == "/"
end

-- The level of a frame (1 = the paused function) as seen by the function calling this one.
local function frameLevel(frame)
    local level = 2
    while true do
        local info = debug.getinfo(level, "f")
        if not info then return nil end
        if info.func == hook then break end
        level = level + 1
    end
    local target = level + frame - 1
    if frame < 1 or not debug.getinfo(target + 1, "l") then return nil end
    return target
end

-- Frames from the paused (or running) function up, in the running coroutine.
local function stackDepth()
    local level = 2
    while true do
        local info = debug.getinfo(level, "f")
        if not info then return 0 end
        if info.func == hook then break end
        level = level + 1
    end
    local depth = 0
    while debug.getinfo(level + depth + 1, "l") do depth = depth + 1 end
    return depth
end

local function detach(why)
    if why and conn then io.stderr:write("debugger: " .. why .. "; detached, the script runs on\n") end
    debug.sethook()
    if rawCreate then
        coroutine.create, coroutine.wrap = rawCreate, rawWrap
        rawCreate, rawWrap = nil, nil
    end
    if conn then conn:close() end
    conn = nil
    pending = ""
    stepMode = nil
end

-- A line that cannot go out within SEND_SECONDS detaches.
local function send(line)
    if not conn then return false end
    conn:settimeout(SEND_SECONDS)
    local ok, err = conn:send(line .. "\n")
    if ok then return true end
    detach(err == "timeout" and "the controller took nothing for " .. SEND_SECONDS .. " s" or nil)
    return false
end

local function sendList(lines)
    if not send("OK " .. #lines) then return end
    for _, line in ipairs(lines) do
        if not send(line) then return end
    end
end

-- The controller's next line (without its "\r\n"), at most MAX_LINE bytes and within commandWait; nil and
-- the reason to detach otherwise (nil alone when the controller closed the connection).
local function receiveLine()
    local deadline = socket.gettime() + commandWait
    while true do
        local newline = pending:find("\n", 1, true)
        if newline then
            local line = pending:sub(1, newline - 1)
            pending = pending:sub(newline + 1)
            if #line > MAX_LINE + 1 then break end
            return (line:gsub("\r$", ""))
        end
        if #pending > MAX_LINE + 1 then break end
        -- Data LuaSocket already holds does not make the socket readable.
        if not conn:dirty() then
            local left = deadline - socket.gettime()
            if left <= 0 or #socket.select({ conn }, nil, left) == 0 then
                return nil, "no command from the controller for " .. commandWait .. " s"
            end
        end
        conn:settimeout(0)
        local data, err, partial = conn:receive(READ_BLOCK)
        local got = data or partial
        if got and #got > 0 then
            pending = pending .. got
        elseif err == "closed" then
            return nil
        end
    end
    return nil, "the controller sent a line longer than " .. MAX_LINE .. " bytes"
end

-- The frame's variables: locals (latest binding of a name last), then upvalues; nil for a missing frame.
local function variablesOf(frame)
    local level = frameLevel(frame)
    if not level then return nil end
    local names, values = {}, {}
    local i = 1
    while true do
        local name, value = debug.getlocal(level, i)
        if not name then break end
        if name:sub(1, 1) ~= "(" then
            names[#names + 1], values[#values + 1] = name, value
        end
        i = i + 1
    end
    local locals = #names
    local func = debug.getinfo(level, "f").func
    i = 1
    while func do
        local name, value = debug.getupvalue(func, i)
        if not name then break end
        names[#names + 1], values[#values + 1] = name, value
        i = i + 1
    end
    return names, values, locals, func
end

local function stackLines()
    local lines = {}
    local frame = 1
    while true do
        local level = frameLevel(frame)
        if not level then break end
        local info = debug.getinfo(level, "nSl")
        lines[#lines + 1] = string.format("%d %d %s %s %s", frame, info.currentline or -1, info.what or "?",
            escape(info.name or "?"), escape(chunkName(info)))
        frame = frame + 1
    end
    return lines
end

local function localsLines(frame)
    local names, values = variablesOf(frame)
    if not names then return nil end
    local lines = {}
    for i = 1, #names do lines[i] = names[i] .. " " .. repr(values[i]) end
    return lines
end

local function evaluate(frame, expression)
    local names, values, locals, func = variablesOf(frame)
    if not names then return nil, "no frame " .. tostring(frame) end
    local chunk, err = loadstring("return " .. expression, "=eval")
    if not chunk then return nil, err end
    -- Upvalues first, then locals in order: a local shadows an upvalue, a later local an earlier one.
    local scope, bound = {}, {}
    local function bind(i)
        scope[names[i]], bound[names[i]] = values[i], true
    end
    for i = locals + 1, #names do bind(i) end
    for i = 1, locals do bind(i) end
    local globals = func and getfenv(func) or _G
    setfenv(chunk, setmetatable({}, {
        __index = function(_, key)
            if bound[key] then return scope[key] end
            return globals[key]
        end,
        __newindex = function(_, key, value) globals[key] = value end,
    }))
    local results = { pcall(chunk) }
    if not results[1] then return nil, tostring(results[2]) end
    local parts = {}
    for i = 2, table.maxn(results) do parts[#parts + 1] = repr(results[i]) end
    if #parts == 0 then parts[1] = "nil" end
    return table.concat(parts, ", ")
end

local function pause(reason, line, info)
    if not send(string.format("PAUSED %s %d %s", reason, line, escape(chunkName(info)))) then
        detach()
        return
    end
    while conn do
        local text, why = receiveLine()
        if not text then
            detach(why)
            return
        end
        local command, rest = text:match("^(%S+)%s*(.-)%s*$")
        command = command and command:upper()
        if command == "SETB" or command == "DELB" then
            local lineNo, file = rest:match("^(%d+)%s+(.+)$")
            if not lineNo then
                send("ERR usage: " .. command .. " <line> <file>")
            else
                lineNo, file = tonumber(lineNo), (file:gsub("\\", "/"))
                if command == "SETB" then
                    breakpoints[lineNo] = breakpoints[lineNo] or {}
                    breakpoints[lineNo][file] = true
                elseif breakpoints[lineNo] then
                    breakpoints[lineNo][file] = nil
                    if next(breakpoints[lineNo]) == nil then breakpoints[lineNo] = nil end
                end
                send("OK")
            end
        elseif command == "STACK" then
            sendList(stackLines())
        elseif command == "LOCALS" then
            local lines = localsLines(tonumber(rest) or 0)
            if lines then sendList(lines) else send("ERR no frame " .. escape(rest)) end
        elseif command == "EVAL" then
            local frame, expression = rest:match("^(%d+)%s+(.+)$")
            if not frame then
                send("ERR usage: EVAL <frame> <expression>")
            else
                local value, err = evaluate(tonumber(frame), expression)
                if value then send("OK " .. value) else send("ERR " .. escape(err)) end
            end
        elseif command == "STEP" or command == "OVER" or command == "OUT" or command == "RUN" then
            stepMode = ({ STEP = "step", OVER = "over", OUT = "out" })[command]
            stepDepth = stackDepth()
            stepReason = "step"
            send("OK")
            return
        elseif command == "DETACH" then
            send("OK")
            detach()
            return
        else
            send("ERR unknown command " .. escape(command or ""))
        end
    end
end

-- No tail calls into pause: the hook must stay on the stack, frames are counted from it.
hook = function(_, line)
    if stepMode then
        local info = debug.getinfo(2, "Sl")
        if info.source == OWN_SOURCE then return end
        if stepMode == "step" then
            pause(stepReason, line, info)
            return
        end
        local depth = stackDepth()
        if (stepMode == "over" and depth <= stepDepth) or (stepMode == "out" and depth < stepDepth) then
            pause("step", line, info)
            return
        end
    end
    local files = breakpoints[line]
    if files then
        local info = debug.getinfo(2, "S")
        local name = chunkName(info)
        for file in pairs(files) do
            if fileMatches(name, file) then
                pause("breakpoint", line, info)
                return
            end
        end
    end
end

local function traced(co)
    if conn then debug.sethook(co, hook, "l") end
    return co
end

-- Connects to the controller at host (default "127.0.0.1") and port (default 8172), waiting at most 5 s,
-- and pauses at the next line the caller runs; paused, it waits at most commandWait seconds (default 30
-- minutes) for each command. Returns true, or nil and the reason.
function M.start(host, port, wait)
    if conn then return true end
    commandWait = tonumber(wait) or COMMAND_WAIT_SECONDS
    local client, err = socket.tcp()
    if not client then return nil, err end
    client:settimeout(CONNECT_SECONDS)
    local ok
    ok, err = client:connect(host or "127.0.0.1", port or 8172)
    if not ok then
        client:close()
        return nil, err
    end
    client:setoption("tcp-nodelay", true)
    conn = client
    pending = ""
    breakpoints = {}
    stepMode, stepReason = "step", "start"
    rawCreate, rawWrap = coroutine.create, coroutine.wrap
    coroutine.create = function(f) return traced(rawCreate(f)) end
    coroutine.wrap = function(f)
        local co = traced(rawCreate(f))
        return function(...)
            local results = { coroutine.resume(co, ...) }
            if not results[1] then error(results[2], 0) end
            return unpack(results, 2, table.maxn(results))
        end
    end
    debug.sethook(hook, "l")
    return true
end

function M.stop()
    detach()
end

function M.isAttached()
    return conn ~= nil
end

return M
