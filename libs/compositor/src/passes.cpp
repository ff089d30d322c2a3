#include "passes.hpp"

#include "uniforms.hpp"

namespace velmora::compositor::detail {
namespace {

constexpr std::array<float, 4> kTransparent{0.0f, 0.0f, 0.0f, 0.0f};

DescriptorWrite texture_at(std::uint32_t binding, const Image& image) {
  DescriptorWrite w{binding, VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE};
  w.view = image.view;
  return w;
}

DescriptorWrite sampler_at(std::uint32_t binding, VkSampler sampler) {
  DescriptorWrite w{binding, VK_DESCRIPTOR_TYPE_SAMPLER};
  w.sampler = sampler;
  return w;
}

}  // namespace

Image& offscreen_texture(FrameRecorder& rec, Offscreen which) {
  return *rec.state().offscreen->textures[static_cast<std::size_t>(which)];
}

void effect_pass(FrameRecorder& rec, VkPipeline pipeline, Image& input, Image& output, float value) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_effect_uniforms(rec.width(), rec.height(), value);
  VkDescriptorSet set = rec.make_set(
      p.effect_set, {texture_at(0, input), sampler_at(1, p.effect_sampler), rec.uniform(2, u)});
  rec.draw(output, kTransparent, pipeline, p.effect_layout, set);
}

Offscreen run_effect_chain(FrameRecorder& rec, std::span<const EffectRef> effects, Offscreen input) {
  const auto plan = plan_effect_chain(effects, input);
  const auto& p = rec.pipes();
  for (const auto& step : plan.steps) {
    VkPipeline pipeline = VK_NULL_HANDLE;
    switch (step.shader) {
      case EffectShader::BlurH: pipeline = p.blur_h; break;
      case EffectShader::BlurV: pipeline = p.blur_v; break;
      case EffectShader::Vignette: pipeline = p.vignette; break;
      case EffectShader::Pixelate: pipeline = p.pixelate; break;
    }
    effect_pass(rec, pipeline, offscreen_texture(rec, step.input), offscreen_texture(rec, step.output), step.value);
  }
  return plan.result;
}

void transition_pass(FrameRecorder& rec, Image& outgoing, Image& incoming, Image& output, std::string_view id,
                     float progress) {
  const auto& p = rec.pipes();
  rec.sample(outgoing);
  rec.sample(incoming);
  const auto u = pack_effect_uniforms(rec.width(), rec.height(), progress);
  VkDescriptorSet set = rec.make_set(p.transition_set, {texture_at(0, outgoing), texture_at(1, incoming),
                                                        sampler_at(2, p.effect_sampler), rec.uniform(3, u)});
  rec.draw(output, kTransparent, id == "wipe_left" ? p.wipe : p.crossfade, p.transition_layout, set);
}

void lut_pass(FrameRecorder& rec, Image& input, Image& output, const LutTexture& lut, float intensity) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_lut_uniforms(lut.size, lut.domain_min, lut.domain_max, intensity);
  VkDescriptorSet set = rec.make_set(p.lut_set, {texture_at(0, input), sampler_at(1, p.effect_sampler),
                                                 texture_at(2, *lut.texture), sampler_at(3, p.effect_sampler),
                                                 rec.uniform(4, u)});
  rec.draw(output, kTransparent, p.lut, p.lut_layout, set);
}

void canvas_grade_pass(FrameRecorder& rec, Image& input, Image& output, const ClipGrade& grade) {
  const auto& p = rec.pipes();
  rec.sample(input);
  const auto u = pack_grade_uniforms(grade);
  VkDescriptorSet set = rec.make_set(
      p.effect_set, {texture_at(0, input), sampler_at(1, p.effect_sampler), rec.uniform(2, u)});
  rec.draw(output, kTransparent, p.canvas_grade, p.effect_layout, set);
}

void blit_pass(FrameRecorder& rec, Image& source, Image& target) {
  const auto& p = rec.pipes();
  rec.sample(source);
  VkDescriptorSet set = rec.make_set(p.blit_set, {texture_at(0, source), sampler_at(1, p.effect_sampler)});
  rec.draw(target, std::nullopt, p.blit, p.blit_layout, set);
}

void blit_replace_pass(FrameRecorder& rec, Image& source, Image& target) {
  const auto& p = rec.pipes();
  rec.sample(source);
  VkDescriptorSet set = rec.make_set(p.blit_set, {texture_at(0, source), sampler_at(1, p.effect_sampler)});
  rec.draw(target, kTransparent, p.blit_replace, p.blit_layout, set);
}

}  // namespace velmora::compositor::detail
