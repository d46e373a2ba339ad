#include "casualkit/engine/core/ReentryGuard.h"

#include "casualkit/platform/Log.h"

#include <string>
#include <vector>

namespace ck {
namespace {

struct Link {
    const void* key;
    std::string_view label;
    std::string_view member;  // "label.member" when set
};

std::vector<Link>& Chain() {
    static std::vector<Link> chain;
    return chain;
}

// One error per runaway chain: a loop that fans out is refused at many leaves.
bool g_reported = false;

// One turn of the loop: from the last call of `key` on the chain to the refused one.
std::string Loop(const std::vector<Link>& chain, const void* key, std::string_view label) {
    std::size_t from = chain.size();
    while (from > 0 && chain[from - 1].key != key) {
        --from;
    }
    std::string text;
    for (std::size_t i = from == 0 ? 0 : from - 1; i < chain.size(); ++i) {
        text.append(chain[i].label);
        if (!chain[i].member.empty()) {
            text.append(".").append(chain[i].member);
        }
        text.append(" -> ");
    }
    return text.append(label);
}

}  // namespace

ReentryGuard::ReentryGuard(const void* key, std::string_view label, std::string_view member) {
    std::vector<Link>& chain = Chain();
    if (key != nullptr) {
        int depth = 0;
        for (const Link& link : chain) {
            depth += link.key == key ? 1 : 0;
        }
        if (depth >= kMaxDepth) {
            m_refused = true;
            if (!g_reported) {
                g_reported = true;
                Log::Error("{0} sets itself off again: refused after {1} nested calls ({2})", label,
                           kMaxDepth, Loop(chain, key, label));
            }
            return;
        }
    }
    chain.push_back({key, label, member});
}

ReentryGuard::~ReentryGuard() {
    if (m_refused) {
        return;
    }
    std::vector<Link>& chain = Chain();
    chain.pop_back();
    if (chain.empty()) {
        g_reported = false;
    }
}

}  // namespace ck
