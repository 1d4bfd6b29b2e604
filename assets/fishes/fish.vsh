// Golden fish: passes the design-space position on so the sheen sweeps across the fish, whatever frame
// of the sheet it shows.
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
uniform mat4 u_mvpMatrix;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
varying mediump vec2 v_place;
void main() {
  gl_Position = u_mvpMatrix * a_position;
  v_color = a_color;
  v_texCoord = a_texCoord;
  v_place = a_position.xy;
}
