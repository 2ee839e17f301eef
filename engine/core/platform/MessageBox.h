// MessageBox: a notice for the user, callable from any thread, shown (logged and recorded) on the main
// thread.
#pragma once

#include <string>
#include <vector>

namespace cocos2d {

// Hands the notice to the main thread; there it is logged as "title: msg" and recorded. Null texts read as
// "".
void MessageBox(const char* msg, const char* title);

namespace detail {
struct MessageBoxRecord {
    std::string title;
    std::string message;
};
// The notices shown so far, oldest first; taking them empties the record. Any thread.
std::vector<MessageBoxRecord> takeMessageBoxRecords();
}  // namespace detail

}  // namespace cocos2d
