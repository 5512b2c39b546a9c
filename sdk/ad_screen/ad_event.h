#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace sdk {

// An SDK event: handlers attached with `+=` run in the order attached, once
// per occurrence. A handler may attach more handlers while it runs.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    AdEvent& operator+=(Handler handler) {
        handlers_.push_back(std::move(handler));
        return *this;
    }
    void Invoke(Args... args) const {
        const std::vector<Handler> calls = handlers_;
        for (const Handler& call : calls) call(args...);
    }
    void Clear() { handlers_.clear(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace sdk
