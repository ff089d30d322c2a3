#pragma once
// Installs the handlers of the timeline's pure callbacks: TimelineGeometry, TimelineGeometryAux,
// TimelineInteraction and SequenceMetrics. Each handler converts its arguments, calls one
// operation of the geometry library (velmora/timeline/geometry.hpp) and converts the result;
// none keeps anything between calls. Called once at start-up on the UI thread, before QML loads.

namespace velmora::bridge {

class UiGlobals;

void wire_timeline_geometry(UiGlobals& globals);

}  // namespace velmora::bridge
