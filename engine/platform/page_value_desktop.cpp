/*
 * Keeps the name but drops the reader, which is never called here.
 */
#include "engine/platform/page_value.h"

#include <utility>

namespace engine {

PageValue::PageValue(std::string name, std::function<std::string()>) : name_(std::move(name)) {}

PageValue::~PageValue() = default;

}  // namespace engine
