#include "passes.hpp"

#include "uniforms.hpp"

namespace velmora::compositor::detail {
namespace {

constexpr std::array<float, 4> kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

// Records `shader`'s pass into `output` with the descriptor set made of `writes`.
void draw_pass(FrameRecorder& rec, EffectShader shader, Image& output,
               const std::optional<std::array<float, 4>>& clear, std::initializer_list<DescriptorWrite> writes) {
  const auto& p = rec.pipes();
  VkDescriptorSet set = rec.make_set(p.set_layout(shader), writes);
  rec.draw(output, clear, p.pipeline(shader), p.pipeline_layout(shader), set);
}

EffectShader transition_shader(std::string_view id) {
#define VELMORA_TRANSITION(transition_id, pass) \
  if (id == #transition_id) return EffectShader::pass;
#include "velmora/compositor/pass_table.def"
  return EffectShader::Crossfade;
}

}  // namespace

Image& offscreen_texture(FrameRecorder& rec, Offscreen which) {
  return *rec.state().offscreen->textures[static_cast<std::size_t>(which)];
}

void effect_pass(FrameRecorder& rec, EffectShader shader, Image& input, Image& output, float value) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_effect_uniforms(rec.width(), rec.height(), value);
  draw_pass(rec, shader, output, kTransparent,
            {texture_at(0, input), sampler_at(1, p.effect_sampler), rec.uniform(2, u)});
}

Offscreen run_effect_chain(FrameRecorder& rec, std::span<const EffectRef> effects, Offscreen input) {
  const auto plan = plan_effect_chain(effects, input);
  for (const auto& step : plan.steps) {
    effect_pass(rec, step.shader, offscreen_texture(rec, step.input), offscreen_texture(rec, step.output), step.value);
  }
  return plan.result;
}

void transition_pass(FrameRecorder& rec, Image& outgoing, Image& incoming, Image& output, std::string_view id,
                     float progress) {
  const auto& p = rec.pipes();
  rec.sample(outgoing);
  rec.sample(incoming);
  const auto u = pack_effect_uniforms(rec.width(), rec.height(), progress);
  draw_pass(rec, transition_shader(id), output, kTransparent,
            {texture_at(0, outgoing), texture_at(1, incoming), sampler_at(2, p.effect_sampler), rec.uniform(3, u)});
}

void lut_pass(FrameRecorder& rec, Image& input, Image& output, const LutTexture& lut, float intensity) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_lut_uniforms(lut.size, lut.domain_min, lut.domain_max, intensity);
  draw_pass(rec, EffectShader::Lut, output, kTransparent,
            {texture_at(0, input), sampler_at(1, p.effect_sampler), texture_at(2, *lut.texture),
             sampler_at(3, p.effect_sampler), rec.uniform(4, u)});
}

void canvas_grade_pass(FrameRecorder& rec, Image& input, Image& output, const ClipGrade& grade) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_grade_uniforms(grade);
  draw_pass(rec, EffectShader::CanvasGrade, output, kTransparent,
            {texture_at(0, input), sampler_at(1, p.effect_sampler), rec.uniform(2, u)});
}

void blit_pass(FrameRecorder& rec, Image& source, Image& target) {
  const auto& p = rec.pipes();
  rec.sample(source);
  draw_pass(rec, EffectShader::Blit, target, std::nullopt, {texture_at(0, source), sampler_at(1, p.effect_sampler)});
}

void blit_replace_pass(FrameRecorder& rec, Image& source, Image& target) {
  const auto& p = rec.pipes();
  rec.sample(source);
  draw_pass(rec, EffectShader::BlitReplace, target, kTransparent,
            {texture_at(0, source), sampler_at(1, p.effect_sampler)});
}

}  // namespace velmora::compositor::detail
