// The blue line bullet: passes the sprite's quad through and keeps its place on the texture.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main() {
  gl_Position = u_mvpMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
}
