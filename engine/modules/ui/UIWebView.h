// A web view that draws nothing: loading a page asks the should-start listener on a later frame, fetches
// the page with the HTTP client and reports its end (finish or fail) on a later frame again.
#pragma once

#include "ui/UIWidget.h"

#include <functional>
#include <memory>
#include <string>

namespace cocos2d {
namespace experimental {
namespace ui {

class WebView : public cocos2d::ui::Widget {
public:
    typedef std::function<bool(WebView* sender, const std::string& url)> ccWebViewShouldStartLoading;
    typedef std::function<void(WebView* sender, const std::string& url)> ccWebViewCallback;

    static WebView* create();

    WebView();
    ~WebView() override;

    // Each replaces the previous listener. A page loads only when the should-start listener is empty or
    // answers true.
    void setOnShouldStartLoading(const ccWebViewShouldStartLoading& callback) {
        _onShouldStartLoading = callback;
    }
    void setOnDidFinishLoading(const ccWebViewCallback& callback) { _onDidFinishLoading = callback; }
    void setOnDidFailLoading(const ccWebViewCallback& callback) { _onDidFailLoading = callback; }

    // http and https pages through the HTTP client; any other address fails. A load replaces the one in
    // progress, whose end is then never reported.
    void loadURL(const std::string& url);
    // A local file through the file search paths.
    void loadFile(const std::string& fileName);
    // The text itself is the page; it finishes under the base URL.
    void loadHTMLString(const std::string& string, const std::string& baseURL = "");
    void reload();
    // Drops the load in progress without reporting it.
    void stopLoading();
    bool isLoading() const { return _loading; }

    void setScalesPageToFit(bool scales) { _scalesPageToFit = scales; }

protected:
    cocos2d::ui::Widget* createCloneInstance() override;

private:
    // Shared with the pending steps of a load, which find the view gone (or the load replaced) through it.
    struct Loads {
        WebView* view = nullptr;
        unsigned generation = 0;
    };
    enum class Source { Url, File, Text };

    void startLoad(Source source, const std::string& url);
    void fetch(Source source, const std::string& url, unsigned generation);
    void finish(bool succeeded, const std::string& url);

    std::shared_ptr<Loads> _loads;
    ccWebViewShouldStartLoading _onShouldStartLoading;
    ccWebViewCallback _onDidFinishLoading;
    ccWebViewCallback _onDidFailLoading;
    std::string _url;
    Source _lastSource = Source::Url;
    bool _loading = false;
    bool _scalesPageToFit = false;
};

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
