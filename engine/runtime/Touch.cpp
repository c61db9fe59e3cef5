/*
 * Converts a touch's stored view positions to design space through the director on each call.
 */
#include "engine/runtime/Touch.h"

#include "engine/runtime/Director.h"

namespace qm {

Vec2 Touch::getLocation() const { return Director::instance().convertToGL(view_); }
Vec2 Touch::getPreviousLocation() const { return Director::instance().convertToGL(previous_); }

}  // namespace qm
