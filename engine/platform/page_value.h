#pragma once

#include <functional>
#include <string>

namespace engine {

// A value the host's page may read by name while the game runs: in a
// browser the page's script calls the exported `varnok_page_value(name)`
// between frames and gets `read()`'s text (empty for a name no one
// publishes). A desktop program has no page, so there the value is never
// read. Publishing a name again replaces the earlier value; destroying this
// withdraws it.
class PageValue {
public:
    PageValue(std::string name, std::function<std::string()> read);
    ~PageValue();
    PageValue(const PageValue&) = delete;
    PageValue& operator=(const PageValue&) = delete;

private:
    std::string name_;
    // The page's registration; only the browser's build registers.
    [[maybe_unused]] unsigned long id_ = 0;
};

}  // namespace engine
