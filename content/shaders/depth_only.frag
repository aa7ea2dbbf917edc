#version 300 es
precision mediump float;

// Depth only: the colour is never written.
out mediump vec4 frag_color;

void main() { frag_color = vec4(1.0); }
