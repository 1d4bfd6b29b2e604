// Hit look of a golden fish: the artwork in greys, a little lifted so the flash reads as a flash.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord);
  float luma = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  float grey = min(luma * 1.15 + 0.08, 1.0);
  gl_FragColor = vec4(vec3(grey), texel.a) * v_color;
}
