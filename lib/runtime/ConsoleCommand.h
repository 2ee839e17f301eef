// The console command "sendrequest" through which an IDE drives the development runtime: a JSON request in,
// a framed JSON reply out.
#pragma once

#include <rapidjson/document.h>

#include <string>

class ConsoleCommand {
public:
    static ConsoleCommand* getInstance();
    // Stops the console and deletes the object; a "sendrequest" arriving later is logged and ignored.
    static void destroyInstance();

    // Adds "sendrequest" to the engine's console and has it listen on the project's listen address
    // (127.0.0.1 when none) and console port; asks the upload service to listen (it does not) and loads
    // its file index.
    void startConsole();
    void stopConsole();

    // The console's callback, on the main thread: the request is handled before the console may close
    // the client, so the reply goes to the socket the request came from.
    void onSendRequest(int fd, const std::string& args);
    // Parses, executes and answers one request; a request that is not a JSON object with a string "cmd"
    // is logged and gets no reply.
    void handleRequest(const std::string& text, int fd);
    // The same without the socket: fills `reply` and says whether the request gets one.
    bool executeRequest(const std::string& text, rapidjson::Document& reply);

    // The reply frame: the byte 0x01, the JSON text's byte length in decimal, ':', the text.
    static std::string frameReply(const std::string& json);

private:
    ConsoleCommand() = default;
};
