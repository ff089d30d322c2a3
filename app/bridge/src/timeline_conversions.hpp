#pragma once
// Between the bridge's Qt records and the geometry library's plain values.

#include <QStringList>
#include <QVariantList>
#include <vector>

#include "velmora/bridge/records.hpp"
#include "velmora/bridge/timeline_records.hpp"
#include "velmora/bridge/timeline_rows.hpp"
#include "velmora/timeline/geometry.hpp"

namespace velmora::bridge {

timeline::Ids to_ids(const QStringList& ids);
TimelineSelection to_record(const timeline::Selection& s);
SnapOutcome to_record(const timeline::SnapOutcome& s);
ClipMovePreview to_record(const timeline::ClipMovePreview& p);
ClipTrimPreview to_record(const timeline::ClipTrimPreview& p);
LibraryDropPreview to_record(const timeline::LibraryDropPreview& p);
GroupMovePreview to_record(const timeline::GroupMovePreview& p);
CutHit to_record(const timeline::CutHit& c);
ViewStep to_record(const timeline::ViewStep& s);
MarqueeRange to_record(const timeline::MarqueeRange& r);
QVariantList to_rows(const std::vector<timeline::ClipSpanRow>& spans);
QVariantList to_rows(const std::vector<timeline::RulerTick>& ticks);

}  // namespace velmora::bridge
