// "sendrequest": the console command, the request table and the reply frame.
#include "ConsoleCommand.h"

#include "ConfigJsonReader.h"
#include "FileUploadServer.h"
#include "LogText.h"
#include "RuntimeManager.h"

#include "base/Console.h"
#include "base/Director.h"
#include "base/JsonParse.h"
#include "base/Log.h"
#include "platform/ConfinedPath.h"
#include "platform/FileUtils.h"
#include "platform/GLView.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstring>

namespace {

using rapidjson::Document;
using rapidjson::Value;

// One slot shared by getInstance, destroyInstance and the console callback; the callback reads it
// on each call, so it sees null once the object is destroyed.
ConsoleCommand*& instanceSlot() {
    static ConsoleCommand* instance = nullptr;
    return instance;
}

// The command's name and help text, as registered on the engine console by startConsole.
const char kCommandName[] = "sendrequest";
const char kCommandHelp[] = "send command to runtime.Args[json format]";

// Remove results in the reply's body.
constexpr int kRemoveMissing = 1;
// A removed file gets no member in the body at all, so only these two values ever appear.
constexpr int kRemoveFailed = 2;

// The string is copied into the document's allocator by length, so NUL bytes inside survive and
// the source may die after the call.
Value text(const std::string& s, Document& doc) {
    return Value(s.data(), static_cast<rapidjson::SizeType>(s.size()), doc.GetAllocator());
}

// Sets object[name] = value, replacing an earlier member of that name (a name listed twice answers once).
void setMember(Value& object, const std::string& name, Value value, Document& doc) {
    // The key only borrows name's bytes for the lookup; a new member gets a copied key through
    // text.
    Value key(rapidjson::StringRef(name.data(), name.size()));
    auto found = object.FindMember(key);
    if (found != object.MemberEnd()) {
        // Replacing in place keeps one member per name; for example files ["a","a"] with "a"
        // missing gives {"a":1} once, not twice.
        found->value = value;
        return;
    }
    object.AddMember(text(name, doc), value, doc.GetAllocator());
}

void addCode(Document& reply) {
    // Every command that answers carries code 0; a runtime command without a runtime adds nothing.
    reply.AddMember("code", 0, reply.GetAllocator());
}

void addBody(Document& reply, Value body) {
    // Body first, then code, so the members come out in that order in the JSON text.
    reply.AddMember("body", body, reply.GetAllocator());
    addCode(reply);
}

// A member the request must hold as a string, read whole (NUL bytes included); false when it is missing
// or of another type, which the command treats as missing.
bool stringMember(const Document& request, const char* name, std::string& out) {
    auto found = request.FindMember(name);
    if (found == request.MemberEnd()) return false;
    if (!found->value.IsString()) {
        cocos2d::log("sendrequest: \"%s\" is not a string; taken as missing", name);
        return false;
    }
    // Assigning by length keeps any NUL bytes inside the text, which pathCommand then tests for.
    out.assign(found->value.GetString(), found->value.GetStringLength());
    return true;
}

// The project-runtime commands: answered with "cmd" and "seq" and whatever the runtime adds.
void runtimeCommand(const Document& request, Document& reply,
                    void (RuntimeProtocol::*operation)(const Document&, Document&)) {
    RuntimeManager* manager = RuntimeManager::getInstance();
    // A runtime is chosen for the entry file only when none is current, so one already selected is
    // kept.
    if (!manager->currentRuntime()) manager->selectRuntimeForEntry();
    RuntimeProtocol* runtime = manager->currentRuntime();
    if (!runtime) {
        // Without a runtime the reply holds only cmd and seq.
        cocos2d::log("sendrequest: no project runtime for the entry file %s",
                     logtext::quoted(ConfigJsonReader::getInstance()->entryFile()).c_str());
        return;
    }
    (runtime->*operation)(request, reply);
}

// These four differ only in the runtime member they call; the pointer-to-member lets
// runtimeCommand hold the selection and error path once.
void startLogic(const Document& request, Document& reply) {
    runtimeCommand(request, reply, &RuntimeProtocol::handleStartLogic);
}
void clearCompile(const Document& request, Document& reply) {
    runtimeCommand(request, reply, &RuntimeProtocol::handleClearCompile);
}
void precompile(const Document& request, Document& reply) {
    runtimeCommand(request, reply, &RuntimeProtocol::handlePrecompile);
}
void reload(const Document& request, Document& reply) {
    runtimeCommand(request, reply, &RuntimeProtocol::handleReload);
}

void getVersion(const Document&, Document& reply) {
    Value body(rapidjson::kObjectType);
    // The version text is copied into the reply's allocator, so the reply owns its bytes.
    body.AddMember("version", Value(runtimeVersionString(), reply.GetAllocator()), reply.GetAllocator());
    addBody(reply, std::move(body));
}

void getFileInfo(const Document&, Document& reply) {
    Value body(rapidjson::kObjectType);
    // The upload service copies its index under its own lock into the body, as file names mapped
    // to modification time text.
    FileUploadServer::getInstance()->copyFileIndex(body, reply.GetAllocator());
    addBody(reply, std::move(body));
}

void getEntryFile(const Document&, Document& reply) {
    Value body(rapidjson::kObjectType);
    body.AddMember("entryfile", text(ConfigJsonReader::getInstance()->entryFile(), reply),
                   reply.GetAllocator());
    addBody(reply, std::move(body));
}

void getIP(const Document&, Document& reply) {
    Value body(rapidjson::kObjectType);
    body.AddMember("IP", text(listenAddressOrEmpty(), reply), reply.GetAllocator());
    addBody(reply, std::move(body));
}

// Each name is a file under the upload folder: absent 1, not removable 2 (names that would leave the
// folder, and anything but a regular file, among them), nothing for a file removed.
void removeFiles(const Document& request, Document& reply) {
    auto files = request.FindMember("files");
    // A missing or non-array "files" is still answered, with code 0 and no body.
    if (files == request.MemberEnd()) {
        addCode(reply);
        return;
    }
    if (!files->value.IsArray()) {
        cocos2d::log("sendrequest: \"files\" is not an array; taken as missing");
        addCode(reply);
        return;
    }
    FileUploadServer* server = FileUploadServer::getInstance();
    const std::string& root = server->getWritePath();
    // The runtime may be null here; removal never selects one, and then only the file on disk is
    // handled.
    RuntimeProtocol* runtime = RuntimeManager::getInstance()->currentRuntime();
    Value body(rapidjson::kObjectType);
    for (const Value& entry : files->value.GetArray()) {
        if (!entry.IsString()) {
            cocos2d::log("sendrequest: a \"files\" entry is not a string; skipped");
            continue;
        }
        // Built by length so a name holding a NUL byte reaches isSafeName whole and is refused
        // there rather than cut short.
        const std::string name(entry.GetString(), entry.GetStringLength());
        if (!confined::isSafeName(name)) {
            cocos2d::log("sendrequest: %s is not a name inside the upload folder; not removed",
                         logtext::quoted(name).c_str());
            setMember(body, name, Value(kRemoveFailed), reply);
            continue;
        }
        // The runtime hears of every safe name before its file goes, whether or not the file is
        // there.
        if (runtime) runtime->handleRemoveFile(name);
        switch (confined::removeRegularFile(root, name)) {
            case confined::RemoveResult::Removed:
                break;
            case confined::RemoveResult::Missing:
                setMember(body, name, Value(kRemoveMissing), reply);
                break;
            case confined::RemoveResult::Refused:
                setMember(body, name, Value(kRemoveFailed), reply);
                break;
        }
        // The index entry goes whenever nothing is left at the name afterwards, so a name already
        // missing is dropped too, while a refused one still on disk keeps its entry.
        if (!confined::exists(root, name)) server->dropFileIndexEntry(name);
    }
    addBody(reply, std::move(body));
}

// As the window's close button: the scripts' close handling runs first and may keep the window.
void shutdownApp(const Document&, Document&) {
    // Adds nothing to the reply, so the answer holds only cmd and seq.
    cocos2d::GLView* view = cocos2d::Director::getInstance()->getOpenGLView();
    if (!view) {
        cocos2d::log("sendrequest: shutdownapp without a window; nothing to close");
        return;
    }
    cocos2d::NativeEvent event;
    event.kind = cocos2d::NativeEvent::Kind::CloseRequest;
    // The window ends only when the filter does not take the close request.
    if (!view->filterNativeEvent(event)) view->end();
}

void getPlatform(const Document&, Document& reply) {
    Value body(rapidjson::kObjectType);
    // The platform is always answered as WIN32.
    body.AddMember("platform", "WIN32", reply.GetAllocator());
    addBody(reply, std::move(body));
}

void useWritablePath(const Document&, Document& reply) {
    // Answers with code 0 and changes nothing.
    addCode(reply);
}

void pathCommand(const Document& request, Document& reply, void (*apply)(const std::string&)) {
    std::string path;
    // A missing, non-string or NUL-bearing path is answered with code 0 and no body, and nothing
    // is applied; otherwise the path is applied and echoed under body.path.
    if (!stringMember(request, "path", path) || path.find('\0') != std::string::npos) {
        addCode(reply);
        return;
    }
    apply(path);
    Value body(rapidjson::kObjectType);
    body.AddMember("path", text(path, reply), reply.GetAllocator());
    addBody(reply, std::move(body));
}

void workDir(const Document& request, Document& reply) {
    pathCommand(request, reply, [](const std::string& path) {
        cocos2d::FileUtils::getInstance()->setDefaultResourceRootPath(path);
    });
}

void writablePath(const Document& request, Document& reply) {
    pathCommand(request, reply,
                [](const std::string& path) { cocos2d::FileUtils::getInstance()->setWritablePath(path); });
}

// Maps the request's cmd text to its handler; matched exactly and in order, so "getEntryfile" is
// found but "getentryfile" is not.
struct RequestRow {
    const char* cmd;
    void (*execute)(const Document& request, Document& reply);
};

const RequestRow kRequests[] = {
    {"start-logic", startLogic},    {"clearcompile", clearCompile},
    {"precompile", precompile},     {"reload", reload},
    {"getversion", getVersion},     {"getfileinfo", getFileInfo},
    {"getEntryfile", getEntryFile}, {"getIP", getIP},
    {"remove", removeFiles},        {"shutdownapp", shutdownApp},
    {"getplatform", getPlatform},   {"usewritablepath", useWritablePath},
    {"workdir", workDir},           {"writablePath", writablePath},
};

}  // namespace

// Made on first use; destroyInstance is the only place it is deleted.
ConsoleCommand* ConsoleCommand::getInstance() {
    ConsoleCommand*& slot = instanceSlot();
    if (!slot) slot = new ConsoleCommand();
    return slot;
}

void ConsoleCommand::destroyInstance() {
    ConsoleCommand*& slot = instanceSlot();
    if (!slot) return;
    // The console stops before the delete and the slot is cleared after, so from then on the
    // command record reaches its log line instead of a freed object.
    slot->stopConsole();
    delete slot;
    slot = nullptr;
}

void ConsoleCommand::startConsole() {
    cocos2d::Console* console = cocos2d::Director::getInstance()->getConsole();
    // The record outlives this object inside the console, so it reaches the object through the slot.
    static const cocos2d::Console::Command record{
        kCommandName, kCommandHelp, [](int fd, const std::string& args) {
            if (ConsoleCommand* live = instanceSlot())
                live->onSendRequest(fd, args);
            else
                cocos2d::log("sendrequest: the runtime's console is gone");
        }};
    // Registered before the console listens, so the first client already finds the command.
    console->addCommand(record);
    ConfigJsonReader* config = ConfigJsonReader::getInstance();
    // The bind address is set before listenOnTCP, which uses it.
    console->setBindAddress(config->listenAddress());
    // A failed listen is only logged: the upload service and the file index still start.
    if (!console->listenOnTCP(config->consolePort()))
        cocos2d::log("runtime console: not listening on %s port %d", console->getBindAddress().c_str(),
                     config->consolePort());
    FileUploadServer* uploads = FileUploadServer::getInstance();
    uploads->startListening();
    // Loading the index also schedules its periodic save.
    uploads->loadFileIndex();
}

void ConsoleCommand::stopConsole() {
    cocos2d::Director::getInstance()->getConsole()->stop();
}

void ConsoleCommand::onSendRequest(int fd, const std::string& args) {
    handleRequest(args, fd);
}

bool ConsoleCommand::executeRequest(const std::string& requestText, rapidjson::Document& reply) {
    Document request;
    if (!cocos2d::parseJson(request, requestText)) {
        cocos2d::log("sendrequest: the request is not JSON (%s); no reply",
                     cocos2d::describeJsonError(request).c_str());
        return false;
    }
    if (!request.IsObject()) {
        cocos2d::log("sendrequest: the request is not a JSON object; no reply");
        return false;
    }
    auto cmd = request.FindMember("cmd");
    if (cmd == request.MemberEnd() || !cmd->value.IsString()) {
        cocos2d::log("sendrequest: the request has no string \"cmd\"; no reply");
        return false;
    }
    const std::string command(cmd->value.GetString(), cmd->value.GetStringLength());

    // From here the request is answered: cmd and seq are echoed even when cmd names no known
    // command.
    reply.SetObject();
    // Copies, not moves: the request stays whole for the runtime operations.
    reply.AddMember("cmd", Value(cmd->value, reply.GetAllocator()), reply.GetAllocator());
    auto seq = request.FindMember("seq");
    // seq is copied whatever its type; a request without one gets a reply without one.
    if (seq != request.MemberEnd())
        reply.AddMember("seq", Value(seq->value, reply.GetAllocator()), reply.GetAllocator());

    // An unknown cmd leaves the reply with cmd and seq only, and no code.
    for (const RequestRow& row : kRequests) {
        if (command == row.cmd) {
            row.execute(request, reply);
            break;
        }
    }
    return true;
}

void ConsoleCommand::handleRequest(const std::string& requestText, int fd) {
    Document reply;
    // A request refused by executeRequest sends nothing at all.
    if (!executeRequest(requestText, reply)) return;
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    reply.Accept(writer);
    // Queued for the console's thread, which writes it as the client reads; a client that left gets nothing,
    // and one that stopped reading is cut off by the console, which says so.
    cocos2d::Director::getInstance()->getConsole()->send(
        fd, frameReply(std::string(buffer.GetString(), buffer.GetSize())));
}

// For example a 12-byte JSON text becomes the byte 0x01, then "12:", then the text, 16 bytes in
// all.
std::string ConsoleCommand::frameReply(const std::string& json) {
    std::string frame(1, '\x01');
    frame += std::to_string(json.size());
    frame += ':';
    frame += json;
    return frame;
}
