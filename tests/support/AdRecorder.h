#pragma once

#include "casualkit/platform/AdService.h"

#include <string>
#include <string_view>
#include <vector>

namespace ck::test {

/// An ad listener that writes down what it hears, one line a callback: "ready ID", "error TEXT",
/// "start ID", "finish ID finished".
class AdRecorder final : public AdListener {
public:
    std::vector<std::string> heard;

    void OnAdReady(std::string_view placement) override {
        heard.push_back("ready " + std::string(placement));
    }
    void OnAdError(std::string_view message) override { heard.push_back("error " + std::string(message)); }
    void OnAdStart(std::string_view placement) override {
        heard.push_back("start " + std::string(placement));
    }
    void OnAdFinish(std::string_view placement, AdResult result) override {
        heard.push_back("finish " + std::string(placement) + " " + ToText(result));
    }
};

}  // namespace ck::test
