// The blue line bullet: the picture washed towards cyan, with a glow that lifts its bright core.
precision mediump float;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
  vec4 texel = texture2D(u_texture, v_texCoord) * v_color;
  float light = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
  vec3 cyan = vec3(0.25, 0.85, 1.0);
  vec3 glow = mix(cyan * light * 1.4, vec3(1.0), smoothstep(0.7, 1.0, light));
  gl_FragColor = vec4(glow, texel.a);
}
