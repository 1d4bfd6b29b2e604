// The stage background while the stage starts: brightened, the light parts more than the dark,
// so the water looks lit up for a moment.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord) * v_color;
  vec3 lifted = texel.rgb * 1.35 + vec3(0.06, 0.08, 0.10);
  gl_FragColor = vec4(min(lifted, vec3(1.0)), texel.a);
}
