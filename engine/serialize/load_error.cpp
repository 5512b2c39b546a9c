/*
 * Joins the parts of a load error into one phrase.
 */
#include "engine/serialize/load_error.h"

namespace engine {

std::string LoadError::Where() const { return file + " at " + path + ": expected " + expected; }

}  // namespace engine
