// Web views: loads in steps on later frames, through the HTTP client or the file search paths.
#include "ui/UIWebView.h"

#include "base/Autoreleased.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "network/HttpClient.h"
#include "platform/FileUtils.h"

namespace cocos2d {
namespace experimental {
namespace ui {

WebView* WebView::create() {
    return autoreleasedIfInit(new WebView(), &WebView::init);
}

WebView::WebView() : _loads(std::make_shared<Loads>()) {
    _loads->view = this;
}

WebView::~WebView() {
    _loads->view = nullptr;
}

void WebView::loadURL(const std::string& url) {
    startLoad(Source::Url, url);
}

void WebView::loadFile(const std::string& fileName) {
    startLoad(Source::File, fileName);
}

void WebView::loadHTMLString(const std::string& /*string*/, const std::string& baseURL) {
    startLoad(Source::Text, baseURL);
}

void WebView::reload() {
    if (!_url.empty() || _lastSource == Source::Text) startLoad(_lastSource, _url);
}

void WebView::stopLoading() {
    ++_loads->generation;
    _loading = false;
}

void WebView::startLoad(Source source, const std::string& url) {
    stopLoading();
    _url = url;
    _lastSource = source;
    _loading = true;
    const unsigned generation = _loads->generation;
    std::shared_ptr<Loads> loads = _loads;
    // The scripts hear about the load on a later frame, never inside the call that asked for it.
    Director::getInstance()->getScheduler()->performFunctionInCocosThread([loads, generation, source, url] {
        WebView* view = loads->view;
        if (!view || loads->generation != generation) return;
        RefGuard hold(view);
        if (ccWebViewShouldStartLoading ask = view->_onShouldStartLoading) {
            if (!ask(view, url)) {
                if (loads->view && loads->generation == generation) view->_loading = false;
                return;
            }
        }
        // The listener may have started another load or dropped the view's last owner.
        if (!loads->view || loads->generation != generation) return;
        view->fetch(source, url, generation);
    });
}

void WebView::fetch(Source source, const std::string& url, unsigned generation) {
    std::shared_ptr<Loads> loads = _loads;
    auto deliver = [loads, generation, url](bool succeeded) {
        WebView* view = loads->view;
        if (!view || loads->generation != generation) return;
        view->finish(succeeded, url);
    };
    if (source == Source::Url) {
        auto* request = new network::HttpRequest();
        request->setUrl(url);
        request->setRequestType(network::HttpRequest::Type::GET);
        request->setResponseCallback([deliver](network::HttpClient*, network::HttpResponse* response) {
            const long code = response ? response->getResponseCode() : 0;
            deliver(response && response->isSucceed() && code >= 200 && code < 400);
        });
        network::HttpClient::getInstance()->sendImmediate(request);
        request->release();
        return;
    }
    // Nothing is drawn, so a file or a text has only to be there; its end still comes a frame later, as a
    // page's would.
    const bool succeeded =
        source == Source::Text || !FileUtils::getInstance()->fullPathForFilename(url).empty();
    Director::getInstance()->getScheduler()->performFunctionInCocosThread(
        [deliver, succeeded] { deliver(succeeded); });
}

void WebView::finish(bool succeeded, const std::string& url) {
    RefGuard hold(this);
    _loading = false;
    if (ccWebViewCallback callback = succeeded ? _onDidFinishLoading : _onDidFailLoading) callback(this, url);
}

cocos2d::ui::Widget* WebView::createCloneInstance() {
    return WebView::create();
}

}  // namespace ui
}  // namespace experimental
}  // namespace cocos2d
