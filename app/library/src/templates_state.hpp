#pragma once
// The templates thread's state and the steps its requests and background jobs run.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "velmora/cloud/catalog.hpp"
#include "velmora/library/templates.hpp"

namespace velmora::library {

struct TemplatePreviewJob {
  std::size_t row = 0;
  cloud::CatalogEntry entry;
};

struct TemplatesState {
  TemplatesWorkerEnv env;
  std::string api_base;
  std::vector<cloud::CatalogEntry> entries;
  std::deque<TemplatePreviewJob> previews;
  const core::CancelToken& stop;
};

void templates_post(TemplatesState& st, std::function<void(TemplatesView&)> update);
// Applied only while the card at `row` still carries `id`.
void templates_post_card(TemplatesState& st, std::size_t row, const std::string& id,
                         std::function<void(TemplatesView&)> update);

void templates_refresh(TemplatesState& st, const std::string& category);
void fetch_template_preview(TemplatesState& st, const TemplatePreviewJob& job);
void use_template(TemplatesState& st, const UseTemplate& request);

}  // namespace velmora::library
