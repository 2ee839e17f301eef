// Properties: a property file named by a url ("file" or "file#namespace"); not reference counted.
#pragma once

#include <string>

namespace cocos2d {

class Properties {
public:
    // A new object the caller deletes, or null when the url's file does not exist.
    static Properties* createNonRefCounted(const std::string& url);

    // The file's full path.
    const std::string& getPath() const { return _path; }

private:
    Properties() = default;
    std::string _path;
};

}  // namespace cocos2d
