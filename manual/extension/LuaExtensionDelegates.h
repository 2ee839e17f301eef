// The delegates and data sources that scripts give scroll views, table views and assets managers: each
// engine call is forwarded to the Lua handler registered for it, and does nothing when there is none.
#pragma once

#include "base/Ref.h"
#include "extension/AssetsManager.h"
#include "extension/TableView.h"

namespace manual {

// Handlers on the view: did-scroll (21) and did-zoom (22), each called with the empty string.
class LuaScrollViewDelegate : public cocos2d::Ref, public cocos2d::extension::ScrollViewDelegate {
public:
    LuaScrollViewDelegate() = default;
    ~LuaScrollViewDelegate() override = default;
    void scrollViewDidScroll(cocos2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::ScrollView* view) override;
};

// Handlers on the table: scroll and zoom (21, 22) with the table; cell touched, highlighted, unhighlighted
// and about to be recycled (23-26) with the table and the cell.
class LUA_TableViewDelegate : public cocos2d::Ref, public cocos2d::extension::TableViewDelegate {
public:
    LUA_TableViewDelegate() = default;
    ~LUA_TableViewDelegate() override = default;
    void scrollViewDidScroll(cocos2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(cocos2d::extension::ScrollView* view) override;
    void tableCellTouched(cocos2d::extension::TableView* table,
                          cocos2d::extension::TableViewCell* cell) override;
    void tableCellHighlight(cocos2d::extension::TableView* table,
                            cocos2d::extension::TableViewCell* cell) override;
    void tableCellUnhighlight(cocos2d::extension::TableView* table,
                              cocos2d::extension::TableViewCell* cell) override;
    void tableCellWillRecycle(cocos2d::extension::TableView* table,
                              cocos2d::extension::TableViewCell* cell) override;
};

// Handlers on the table: the size of the cell at an index (27: width, height), the cell at an index (28: a
// "cc.TableViewCell", anything else shows nothing) and the number of cells (29). A missing handler, a
// failing one or a non-number answers 0.
class LUA_TableViewDataSource : public cocos2d::Ref, public cocos2d::extension::TableViewDataSource {
public:
    LUA_TableViewDataSource() = default;
    ~LUA_TableViewDataSource() override = default;
    cocos2d::Size tableCellSizeForIndex(cocos2d::extension::TableView* table, ssize_t idx) override;
    cocos2d::extension::TableViewCell* tableCellAtIndex(cocos2d::extension::TableView* table,
                                                        ssize_t idx) override;
    ssize_t numberOfCellsInTableView(cocos2d::extension::TableView* table) override;
};

// Handlers on this delegate object: progress (31, with the percent), success (32) and error (33, with the
// error code). They go with the delegate.
class LuaAssetsManagerDelegateProtocol : public cocos2d::Ref,
                                         public cocos2d::extension::AssetsManagerDelegateProtocol {
public:
    LuaAssetsManagerDelegateProtocol() = default;
    ~LuaAssetsManagerDelegateProtocol() override;
    void onError(cocos2d::extension::AssetsManager::ErrorCode errorCode) override;
    void onProgress(int percent) override;
    void onSuccess() override;
};

}  // namespace manual
