// MessageBox: a notice for the user, callable from any thread, shown (logged) on the main thread.
#pragma once

#include <functional>
#include <string>

namespace cocos2d {

// Hands the notice to the main thread; there it is logged as "title: msg". Null texts read as "".
void MessageBox(const char* msg, const char* title);

namespace detail {
// While set, every notice shown also goes to the sink, on the main thread after it was logged; an empty
// function removes it. Any thread.
void setMessageBoxSink(std::function<void(const std::string& title, const std::string& message)> sink);
}  // namespace detail

}  // namespace cocos2d
