#include "engine/render/shader_sources.h"

namespace engine::ShaderSources {

std::string Header(bool es) {
    return es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

// Faces are flat, so light worked out at a face's corners is the light of
// the whole face: it is done per vertex and taken from a triangle's last
// corner (flat), so faces may share their other corners, and pixels only
// add fog. Normals
// go through the cofactor of the model matrix, which keeps them square to
// their faces under uneven scale. Fog follows the distance along the view,
// which interpolates exactly across even the longest road triangle.
const char* const kSurfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraForward;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
flat out vec4 vColor;
out vec2 vUv;
out float vDepth;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vec4 color = uColor * aColor;
    if (uLit == 1) {
        mat3 m = mat3(model);
        vec3 n = normalize(mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * aNormal);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        color.rgb *= ambient + uSunColor * max(dot(n, uToSun), 0.0);
    }
    vColor = color;
    vUv = aUv;
    vDepth = dot(world.xyz - uCameraPosition, uCameraForward);
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(
flat in vec4 vColor;
in vec2 vUv;
in float vDepth;
uniform int uTextured;
uniform sampler2D uTexture;
uniform int uFogMode;
uniform vec4 uFogColor;
uniform vec3 uFogParams;
out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uTextured == 1) color *= texture(uTexture, vUv);
    if (uFogMode > 0) {
        float visible;
        if (uFogMode == 1) visible = (uFogParams.z - vDepth) / max(uFogParams.z - uFogParams.y, 1e-4);
        else if (uFogMode == 2) visible = exp(-uFogParams.x * vDepth);
        else visible = exp(-(uFogParams.x * vDepth) * (uFogParams.x * vDepth));
        color.rgb = mix(uFogColor.rgb, color.rgb, clamp(visible, 0.0, 1.0));
    }
    fragColor = color;
}
)";

// One triangle over the whole screen on the far plane, drawn after the
// opaque surfaces so only the pixels they left are shaded. The view ray is
// linear across the screen, so it is worked out at the corners only.
const char* const kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = uInverseViewProjection * vec4(p, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vRay = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uTopColor;
uniform vec4 uHorizonColor;
out vec4 fragColor;
void main() {
    // The square root of the ray's upward share, the cheap way: a software
    // rasteriser shades every sky pixel with this.
    float up = sqrt(clamp(vRay.y * inversesqrt(dot(vRay, vRay)), 0.0, 1.0));
    fragColor = vec4(mix(uHorizonColor.rgb, uTopColor.rgb, up), 1.0);
}
)";

}  // namespace engine::ShaderSources
