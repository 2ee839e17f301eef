// A builder document's animation manager: its controller name, the document callbacks scripts wire up, and
// its sequences, which call the call-func actions registered under their callback names at their times.
#pragma once

#include "base/Ref.h"
#include "base/Vector.h"
#include "cocosbuilder/BuilderFile.h"

#include <map>
#include <string>
#include <vector>

namespace cocos2d {
class CallFunc;
class Node;
}  // namespace cocos2d

namespace cocosbuilder {

class CCBAnimationManager : public cocos2d::Ref {
public:
    static CCBAnimationManager* create();
    ~CCBAnimationManager() override;

    // The document's root; not retained (the root keeps its manager as its user object).
    void setRootNode(cocos2d::Node* rootNode) { _rootNode = rootNode; }
    cocos2d::Node* getRootNode() const { return _rootNode; }
    void setDocumentControllerName(const std::string& name) { _documentControllerName = name; }
    const std::string& getDocumentControllerName() const { return _documentControllerName; }

    void addDocumentCallback(cocos2d::Node* node, const std::string& name, int controlEvents);
    const std::vector<std::string>& getDocumentCallbackNames() const { return _documentCallbackNames; }
    const cocos2d::Vector<cocos2d::Node*>& getDocumentCallbackNodes() const { return _documentCallbackNodes; }
    const std::vector<int>& getDocumentCallbackControlEvents() const {
        return _documentCallbackControlEvents;
    }

    void setSequences(const std::vector<BuilderSequence>& sequences) { _sequences = sequences; }
    // Every timed callback of every sequence, as "target:name".
    std::vector<std::string> getKeyframeCallbacks() const;
    int getSequenceId(const std::string& name) const;
    void setAutoPlaySequenceId(int id) { _autoPlaySequenceId = id; }
    int getAutoPlaySequenceId() const { return _autoPlaySequenceId; }

    // The action run at callbacks named "target:name"; retained until replaced. Null removes it.
    void setCallFunc(cocos2d::CallFunc* callFunc, const std::string& callbackNamed);
    cocos2d::CallFunc* getCallFunc(const std::string& callbackNamed) const;

    // Plays a sequence on the root node, replacing the one playing: at each callback's time a copy of the
    // action registered under its name runs (callbacks without one are skipped). Unknown sequences and a
    // manager without a root are logged and change nothing. The tween is accepted and not modelled.
    void runAnimationsForSequenceNamed(const std::string& name);
    void runAnimationsForSequenceNamedTweenDuration(const std::string& name, float tweenDuration);
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenDuration);
    // The sequence playing, or "" when none is.
    const std::string& getRunningSequenceName() const { return _runningSequenceName; }

private:
    CCBAnimationManager() = default;

    cocos2d::Node* _rootNode = nullptr;
    std::string _documentControllerName;
    std::vector<std::string> _documentCallbackNames;
    cocos2d::Vector<cocos2d::Node*> _documentCallbackNodes;
    std::vector<int> _documentCallbackControlEvents;
    std::vector<BuilderSequence> _sequences;
    int _autoPlaySequenceId = -1;
    std::map<std::string, cocos2d::CallFunc*> _callFuncs;  // retained
    std::string _runningSequenceName;
};

}  // namespace cocosbuilder
