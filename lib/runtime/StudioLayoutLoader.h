// The engine's studio-layout loader as the project runtime calls it, in one place.
#pragma once

#include <string>

namespace cocos2d {
class Node;
}

namespace studiolayout {

// The layout file's node tree; null when the loader cannot read the file.
cocos2d::Node* createNode(const std::string& file);
// The project file's node tree through the loader's simulator path, with the file's timeline (when it has
// one) running from frame 0; null when the loader cannot read the file.
cocos2d::Node* createNodeForSimulator(const std::string& file);
// The project's type from the file as the loader reads it: the string "Type" of the root's object
// "PropertyGroup" ({"PropertyGroup": {"Type": "Skeleton"}, "class": ...}); "" when the file or the member
// is missing or of another kind.
std::string projectType(const std::string& file);
// Lays out the widgets under node for its content size.
void doLayout(cocos2d::Node* node);

}  // namespace studiolayout
