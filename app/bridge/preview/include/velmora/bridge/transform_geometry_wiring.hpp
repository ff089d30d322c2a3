#pragma once
// Installs the twelve TransformGeometry handlers: the preview canvas's hit tests, gesture steps,
// transform frame, sprite placement and pan and zoom, computed by the geometry library
// (velmora/preview) on the canvas scene that ProjectState.timeline carries. Called once at
// start-up, after the timeline geometry; replaces any handler set before.
//
//   install_transform_geometry(globals.transform_geometry());

#include "velmora/bridge/globals/transform_geometry.hpp"

namespace velmora::bridge {

void install_transform_geometry(TransformGeometry& geometry);

}  // namespace velmora::bridge
