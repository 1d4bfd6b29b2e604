// Golden fish: the artwork's brightness mapped onto warm gold, with a bright diagonal sheen that
// travels across the screen as u_time (seconds) grows.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_place;
uniform sampler2D u_texture;
uniform float u_time;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  float luma = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  vec3 deep = vec3(0.55, 0.33, 0.05);
  vec3 bright = vec3(1.0, 0.86, 0.35);
  vec3 gold = mix(deep, bright, luma);
  float band = fract((v_place.x + v_place.y) / 420.0 - u_time * 0.35);
  float sheen = smoothstep(0.0, 0.06, band) * (1.0 - smoothstep(0.06, 0.14, band));
  gold += vec3(0.45, 0.4, 0.25) * sheen;
  gl_FragColor = vec4(min(gold, vec3(1.0)), texel.a) * v_color;
}
